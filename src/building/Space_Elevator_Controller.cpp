/*
 * Runs the orbital lift from boarding to departure. Once the door stands open it calls
 * StartLiftBoardSequence; trigger events then fill NPCsInLift until everyone on the floor is
 * listed or patience runs out, and the door is told to close. StartAscent is a separate call that
 * moves the cabin through three stages, while LateUpdate brings the listed riders to the cabin's
 * height each frame. AscentOver turns true after the last stage.
 */
#include "building/Space_Elevator_Controller.hpp"

#include <algorithm>

#include "building/IFM_Level_50.hpp"
#include "building/Space_Elevator_Door.hpp"
#include "level/GameTrace.hpp"
#include "passengers/AchievementLog.hpp"
#include "passengers/NPC.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/physics/Collider.hpp"

namespace {
constexpr int AboveAllAchievement = 7;  // a lone VIP rides the orbital lift
constexpr float ArrivedSqr = 1e-10f;    // within 0.00001 units of a stage's target

bool Holds(const std::vector<Ref<NPC>>& list, const NPC* npc) {
    return std::any_of(list.begin(), list.end(), [npc](const Ref<NPC>& r) { return r.get() == npc; });
}
}  // namespace

void Space_Elevator_Controller::Start() { _sed = GetComponentInChildren<Space_Elevator_Door>(); }

// Chooses anew on each call and falls back to the cabin's own position when there is no link or
// the chosen one is gone.
Vector3 Space_Elevator_Controller::InsideLink() const {
    if (_insideLinks.empty()) return transform().position();
    const GameObject* link = _insideLinks[Random::Range(0, static_cast<int>(_insideLinks.size()))].get();
    return link ? link->transform().position() : transform().position();
}

void Space_Elevator_Controller::OnTriggerEnter(Collider& other) {
    // Only boarders count: before the door opens, people walking past the cabin are not aboard.
    if (!_boarding) return;
    NPC* npc = other.gameObject()->GetComponent<NPC>();
    // Stay events arrive here too, which picks up people already inside when boarding begins. The
    // duplicate test keeps their repeated events to one entry and one effect.
    if (!npc || Holds(NPCsInLift, npc)) return;
    if (_enterLift) Object::Instantiate(_enterLift, {});
    NPCsInLift.emplace_back(npc);
}

void Space_Elevator_Controller::StartLiftBoardSequence() {
    // Set before the routine starts: with nobody to wait for, BoardLift finishes inside this call
    // and clears the flag, and setting it afterwards would leave boarding on for good.
    _boarding = true;
    StartCoroutine(BoardLift());
}

// An empty floor counts as aboard, and so does a missing floor manager. Destroyed characters are
// skipped, but those crossing a link are waited for.
bool Space_Elevator_Controller::EveryoneOnTheFloorIsAboard() const {
    if (!_ifm_50) return true;
    for (const Ref<NPC>& npc : _ifm_50->_charactersOnFloor)
        if (npc && !Holds(NPCsInLift, npc.get())) return false;
    return true;
}

Routine Space_Elevator_Controller::BoardLift() {
    GameTrace::Orbital("boarding", _ifm_50 ? _ifm_50->CharactersOnFloor() : 0);
    float waited = 0;
    while (!EveryoneOnTheFloorIsAboard() && waited < _boardingPatience) {
        co_await NextFrame{};
        waited += Time::deltaTime();
    }
    // Cleared before the door moves, so someone who touches the cabin while it closes is no longer
    // added.
    _boarding = false;
    if (_sed) _sed->CloseDoor();
}

void Space_Elevator_Controller::StartAscent() {
    StartCoroutine(Ascent());
    // The list never shrinks, so a VIP who boarded with a passenger since destroyed does not count
    // as alone.
    const bool loneVIP = NPCsInLift.size() == 1 && NPCsInLift.front() && NPCsInLift.front()->Is(NPCKind::VIP);
    if (loneVIP) AchievementLog::Log(AboveAllAchievement);
}

// Each stage starts where the last one ended. Rates of 0.5, 0.25 and 0.25 take 2, 4 and 4 seconds
// of scaled time, about 10 in all, if the curves reach 1 only at their end.
Routine Space_Elevator_Controller::Ascent() {
    static constexpr AscentStage Stages[] = {
        {"activate", 0.5f, {0, 150, 0}}, {"ascend", 0.25f, {0, 220, 0}}, {"ascendBeyond", 0.25f, {0, 350, 0}}};
    if (_activate) Object::Instantiate(_activate, {});
    _warpEveryone = true;
    GameTrace::Orbital(Stages[0].name, static_cast<int>(NPCsInLift.size()));
    co_await RunStage(Stages[0], _curves[0]);
    GameTrace::Orbital(Stages[1].name);
    co_await RunStage(Stages[1], _curves[1]);
    GameTrace::Orbital(Stages[2].name);
    co_await RunStage(Stages[2], _curves[2]);
    _warpEveryone = false;
    _ascentOver = true;
    GameTrace::Orbital("end");
}

Routine Space_Elevator_Controller::RunStage(const AscentStage& stage, const AnimationCurve& curve) {
    const Vector3 start = transform().position();
    float p = 0;
    // The loop ends by position, not by progress. Once p is 1 the cabin stops changing, so a curve
    // that ends below 1 would keep this stage running for ever.
    while ((transform().position() - stage.target).sqrMagnitude() >= ArrivedSqr) {
        p = Mathf::MoveTowards(p, 1.0f, stage.rate * Time::deltaTime());
        // Values are cut to 0..1, so a curve cannot overshoot the target: going from height 150 to
        // 220, e = 0.5 gives 185.
        const float e = Mathf::Clamp01(curve.Evaluate(p));
        // Full progress lands on the target itself: rounding in the blend could leave it
        // a hair short, and the stage would never end.
        transform().SetPosition(e >= 1 ? stage.target : start + (stage.target - start) * e);
        co_await NextFrame{};
    }
}

// After every update of the frame, so riders stand where the cabin ended the frame.
void Space_Elevator_Controller::LateUpdate() {
    if (!_warpEveryone) return;
    const float height = transform().position().y;
    for (const Ref<NPC>& ref : NPCsInLift) {
        NPC* npc = ref.get();
        if (!npc) continue;
        const Vector3 at = npc->transform().position();
        // Only the height follows the cabin; x and z stay the rider's own, so the group keeps its
        // spacing.
        npc->Warp({at.x, height, at.z});
    }
}
