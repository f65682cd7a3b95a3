/*
 * Runs a passenger whose waiting costs points over and over, at intervals that shrink. AddWaitTime
 * drives it: it sets the sound, then chooses by the passenger's situation whether LosePatience
 * adds to _waitTime. LosePatience takes the penalty, restarts the count and has FillColour show
 * how much of the present interval is used up, so _waitTime and _totalPatience steer both penalty
 * and colour. Boarding is refused unless the car holds nobody else. Several overrides wrap the
 * base method, and whether their own work comes before or after that call matters.
 */
#include "passengers/VIP.hpp"

#include <algorithm>

#include "app/In_Game_Audio_Manager.hpp"
#include "building/Elevator_Controller.hpp"
#include "building/Global_Floor_Manager.hpp"
#include "building/Global_Functions.hpp"
#include "level/Score_Manager.hpp"
#include "passengers/AchievementLog.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/nav/NavMeshAgent.hpp"

namespace {
constexpr int LostPatienceAchievement = 0;
constexpr float IntervalShrink = 0.8f;
constexpr float ShortestInterval = 2;
constexpr float AngerGrowth = 1.05f;
constexpr float MostAnger = 2;
constexpr float PatienceGivenOnBoarding = 5;
constexpr int JanitorCue = 2;
constexpr float SilentBelowForward = 0.2f;
}  // namespace

VIP::VIP() : NPC(NPCKind::VIP), _angerMultiplier(1), _VIPhasntWaitedOneInterval(true) {}

void VIP::ExtraStartFunctions() {
    _as = GetComponent<AudioSource>();
    // Taken before ManageSound first overwrites the volume; later volumes are scaled from this
    // value.
    if (_as) _oriVolume = _as->volume;
    if (_scoreManager)
        _scoreManager->GamePause.Subscribe(
            *this, [this](Object* sender, const GamePauseEventArgs& args) { MuteAudio(sender, args); });
}

// Only records the pause. The volume itself changes when ManageSound next runs.
void VIP::MuteAudio(Object* /*sender*/, const GamePauseEventArgs& args) { shouldBeMute = args.wasGamePaused; }

int VIP::DrawWantedFloor() const {
    const Global_Floor_Manager::FloorRange r = _gameManager->floorsThru;
    bool finalVIP = _scoreManager && _scoreManager->IsFinalVIP();
    // Drawing again until the floor differs would never end where a draw can only give
    // the VIP's own floor: the final VIP spawned on the top floor, or an ordinary one
    // whose floors below the top are just its own. The other kind of draw stands in.
    const auto onlyOwnFloor = [&](bool final) { return final ? r.y == floor : r.y - 1 <= r.x && r.x == floor; };
    // With floors 0 to 1 and the VIP on 0, an ordinary draw could give only 0, so the final kind
    // is used.
    if (onlyOwnFloor(finalVIP)) finalVIP = !finalVIP;
    // Still true after the swap when the range is this single floor; the loop below would never
    // end.
    if (onlyOwnFloor(finalVIP)) return floor;
    int f;
    do f = _gameManager->GFM_SetDesiredFloor_VIP(finalVIP);
    while (f == floor);
    return f;
}

void VIP::SetDesiredFloor() {
    if (!_gameManager) return;
    desiredFloor = DrawWantedFloor();
    PlanFromFloor();
}

// Clamped at zero, so no credit is saved up: a wait of 12 becomes 7, a wait of 3 becomes 0.
void VIP::AddPatience() { _waitTime = std::max(0.0f, _waitTime - PatienceGivenOnBoarding); }

void VIP::AddWaitTime() {
    // The end of the game stops the first branch only; the two riding branches don't test it.
    const bool over = GameIsOver();
    ManageSound();
    if (IsWaitingForLift() && !over) {
        SetIndicator(GoingUp(), true);
        // Reports the arrival once. VIPFunction also reads this flag and lets anger grow only
        // after it is set.
        if (!_LogVIPArrival) {
            _LogVIPArrival = true;
            if (_scoreManager) _scoreManager->VIPArrived();
        }
        LosePatience(false);
    } else if (liftRiding && temporaryDesiredFloor == 0) {
        LosePatience(true);
    } else if (liftRiding) {
        LosePatience(false);
    } else if (_agent) {
        _agent->stoppingDistance = _originalStoppingDist;  // only the walk is free
    }
    if (IsWaitingInLift() && !over && !_hasBeenFacedForward) StartCoroutine(FaceForward());
    if (over) TurnOffIndicator();
}

// The multiplier speeds up the count: at 1.05 a frame of 0.1 s adds 0.105. _finalLift only
// suppresses the recolouring, not the wait or its penalty.
void VIP::LosePatience(bool _finalLift) {
    _waitTime += Time::deltaTime() * _angerMultiplier;
    if (!liftRiding && _hasntLostInitialPatience && _waitTime > _initialPatience) {
        _hasntLostInitialPatience = false;
        TurnImpatient();
    }
    if (_waitTime > _totalPatience) {
        // Needed for a VIP that runs out while riding, since the check above is skipped in a car
        // and FillColour would go on showing 0.
        _hasntLostInitialPatience = false;
        MinusFromBonus();
        _VIPhasntWaitedOneInterval = false;
        AchievementLog::Log(LostPatienceAchievement);
        _waitTime = 0;
        // An interval of 10 becomes 8, then 6.4. Once it is no longer above ShortestInterval it is
        // set to that constant.
        _totalPatience = _totalPatience > ShortestInterval ? _totalPatience * IntervalShrink : ShortestInterval;
    }
    if (!_finalLift) FillColour();
}

void VIP::FillColour() {
    // Riding straight to its wanted floor the VIP keeps the colour it boarded with
    // (the floor check recolours every frame, so the rule lives here).
    if (liftRiding && temporaryDesiredFloor == 0) return;
    float fill;
    // The first interval fills only after the initial patience: with 10 and 30, a wait of 20 gives
    // 0.5. Later ones start from zero and fill over their whole length, so 12 of 24 also gives
    // 0.5.
    if (_hasntLostInitialPatience)
        fill = 0;
    else if (_VIPhasntWaitedOneInterval)
        fill = (_waitTime - _initialPatience) / (_totalPatience - _initialPatience);
    else
        fill = _waitTime / _totalPatience;
    SetMaterialFloat("_Fill", fill);
}

void VIP::VIPFunction(int count) {
    if (count > 0) {
        if (_scoreManager) _scoreManager->VIPArrived();
    } else if (_LogVIPArrival && _angerMultiplier < MostAnger) {
        // The limit is tested before multiplying: fourteen steps from 1 give about 1.98, the
        // fifteenth about 2.08, and then growth stops.
        _angerMultiplier *= AngerGrowth;
    }
}

bool VIP::LiftIsEmpty(Elevator_Controller& car) const {
    // Counts only references whose passenger still exists, so stale entries don't make a car look
    // occupied.
    const auto riders = std::count_if(car.NPCsOnPlatform.begin(), car.NPCsOnPlatform.end(),
                                      [](const Ref<NPC>& r) { return static_cast<bool>(r); });
    // The second case lets the VIP's own car pass while it is the single rider.
    return (riders == 0 && !liftRiding) || (riders == 1 && liftRiding.get() == &car);
}

bool VIP::BoardingRequirements(const std::vector<int>& _allFloors, Elevator_Controller& _candidate, bool temp) {
    // temp waives the check of the floors served, but not the one for an empty car.
    return (temp || LiftCanReachRightFloor(_allFloors)) && LiftIsEmpty(_candidate);
}

void VIP::MinusFromBonus() {
    NPC::MinusFromBonus();
    if (GameObject* manager = GameObject::FindWithTag("GameManager"))
        if (auto* cues = manager->GetComponent<In_Game_Audio_Manager>()) cues->Janitor(JanitorCue);
}

void VIP::LeaveLift(Individual_Floor_Manager& _ifm, bool temp) {
    // A VIP keeps its obstacle avoidance on the way out; the base switches it off.
    const bool keep = _agent != nullptr;
    // Must be read before the base call changes it. The agent is tested again afterwards, before
    // it is written to.
    const ObstacleAvoidanceType avoidance = keep ? _agent->obstacleAvoidanceType : ObstacleAvoidanceType::None;
    NPC::LeaveLift(_ifm, temp);
    if (keep && _agent) _agent->obstacleAvoidanceType = avoidance;
}

void VIP::ReachedFinalFloor() {
    NPC::ReachedFinalFloor();
    if (_scoreManager) _scoreManager->AddVIP();
}

void VIP::Cleanup() {
    // Reported before the base cleanup because the floor is worked out from this object.
    if (_scoreManager) _scoreManager->AddDespawnedVIP(Global_Functions::CalculateFloor(*gameObject()));
    NPC::Cleanup();
}

void VIP::SetLayer(int layer) {
    NPC::SetLayer(layer);
    for (const Ref<GameObject>& part : janitorCart)
        if (part) part->layer = layer;
}

void VIP::ManageSound() {
    if (!_as) return;
    // Without an animator both readings fall back to standing still, which mutes the sound.
    const float forward = _animator ? _animator->GetFloat("Forward") : 0;
    const bool move = _animator && _animator->GetBool("Move");
    if (forward < SilentBelowForward || !move || shouldBeMute || liftRiding || _isWaiting)
        _as->volume = 0;
    else if (forward < 1)
        _as->volume = _oriVolume * 0.4f + forward * 0.6f * _oriVolume;
    else if (forward > 1)
        _as->volume = _oriVolume;
}
