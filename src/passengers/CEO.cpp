/*
 * Makes an executive and its butlers act as one group: the overrides for walking, temporary floors
 * and leaving a car repeat each order to the living butlers. It also replaces the base rules for
 * patience and boarding, and charges points for long waits and for stops on the way. The stop
 * charge depends on resumedJourney, which OnJourney sets and which CEOFunction and RemoveFromLift
 * clear.
 */
#include "passengers/CEO.hpp"

#include <string>

#include "building/Elevator_Controller.hpp"
#include "hud/Disappearing_Notif.hpp"
#include "level/Score_Manager.hpp"
#include "passengers/AchievementLog.hpp"
#include "passengers/Butler.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Random.hpp"
#include "platform/nav/NavMeshAgent.hpp"

namespace {
constexpr int StopsAchievement = 4;
constexpr int StopsBeforeAchievement = 2;
constexpr float ImpatientStoppingDistance = 0.0001f;
constexpr float NoticeHeight = 1.8f;
}  // namespace

CEO::CEO() : NPC(NPCKind::CEO), Penalty(-1) {}

std::vector<::Butler*> CEO::LiveButlers() const {
    std::vector<::Butler*> out;
    // Destroyed butlers stay in the list as empty references, so they are filtered out here.
    for (const Ref<::Butler>& b : Butlers)
        if (b) out.push_back(b.get());
    return out;
}

void CEO::ExtraStartFunctions() {
    if (!Butler) return;
    const Vector3 at = butlerSpawn ? butlerSpawn->transform().position() : transform().position();
    // The upper bound is excluded, so this gives one or two butlers.
    const int n = Random::Range(1, 3);
    for (int i = 0; i < n; ++i) {
        GameObject* made = Object::Instantiate(Butler, at);
        ::Butler* butler = made ? made->GetComponent<::Butler>() : nullptr;
        if (!butler) continue;
        // Connected now, so the executive can move it before its own first frame.
        butler->DesignateBoss(*this);
        Butlers.emplace_back(butler);
    }
}

void CEO::SetLayer(int layer) {
    NPC::SetLayer(layer);
    for (const Ref<GameObject>& part : Clothes)
        if (part) part->layer = layer;
}

void CEO::SetNewDestination(bool GoingToLift, Vector3 point) {
    // The base class ignores the flag; only the butlers use it, to choose their stopping distance
    // and avoidance.
    NPC::SetNewDestination(false, point);
    for (::Butler* b : LiveButlers()) b->SetNewDestination(GoingToLift, point);
}

void CEO::SetNewDestination(Vector3 point, bool destroy) {
    NPC::SetNewDestination(point, destroy);  // also walks the butlers there, through the overload above
    // This second pass hands each butler the destroy flag, without which it would reach the exit
    // and stay there.
    for (::Butler* b : LiveButlers()) b->SetNewDestination(point, destroy);
}

void CEO::SetTemporaryFloor(int t) {
    NPC::SetTemporaryFloor(t);
    for (::Butler* b : LiveButlers()) b->SetTemporaryFloor(t);
}

void CEO::LeaveLift(Individual_Floor_Manager& _ifm, bool temp) {
    if (liftRiding && _agent) _agent->obstacleAvoidanceType = ObstacleAvoidanceType::None;
    for (::Butler* b : LiveButlers()) b->LeaveLift(_ifm, temp);
    NPC::LeaveLift(_ifm, temp);
}

bool CEO::AllButlersOnBoard() {
    int aboard = 0;
    const std::vector<::Butler*> butlers = LiveButlers();
    for (::Butler* b : butlers) {
        // Two empty references also match, so while nobody rides the whole group counts as
        // together.
        if (b->liftRiding.get() == liftRiding.get())
            ++aboard;
        else if (liftRiding)
            SetNewDestination(true, liftRiding->InSideLink());
    }
    // Only butlers that still exist are waited for: a vanished one would hold the car for ever.
    return aboard == static_cast<int>(butlers.size());
}

bool CEO::BoardingRequirements(const std::vector<int>& _allFloors, Elevator_Controller& _candidate, bool temp) {
    // The executive ignores the car's capacity.
    return (temp || LiftCanReachRightFloor(_allFloors)) && VIPIsNotInLift(_candidate) && SoldierIsNotInLift(_candidate);
}

void CEO::LosePatience() {
    // With the base limits of 10 and 18, impatience starts at 10, the fill is half at 14, and just
    // past 18 a penalty falls and the wait starts again from 0.
    if (_waitTime > _totalPatience) {
        MinusFromBonus();
        _waitTime = 0;  // it never becomes angry and never leaves
        return;
    }
    if (_waitTime >= _initialPatience) TurnImpatient();
    if (_agent) _agent->stoppingDistance = ImpatientStoppingDistance;
    FillColour();
}

void CEO::MinusFromBonus() {
    // Nothing is shown or charged once the game is over.
    if (GameIsOver()) return;
    if (score) {
        GameObject* notice = Object::Instantiate(score, transform().position() + Vector3::up() * NoticeHeight);
        if (auto* text = notice ? notice->GetComponent<Disappearing_Notif>() : nullptr)
            text->SetDisplay(std::to_string(Penalty), false);
    }
    if (_scoreManager) _scoreManager->LosePoints(Penalty);
}

void CEO::CEOFunction() {
    // One departure pays for at most one stop: the flag is used up here, and further calls cost
    // nothing until the car is sent on again.
    if (!liftRiding || !resumedJourney) return;
    resumedJourney = false;
    liftRiding->PrintMessage(std::to_string(Penalty), 1.15f, false);
    liftRiding->PrintMessage("ceoWaiting", 2.15f, true);
    if (_scoreManager) _scoreManager->LosePoints(Penalty, LevelFigures::Loss::ExecutiveStop);
    // The counter rises before the test, so penalties 1 and 2 log nothing, while the third and
    // each later one do.
    if (++_penaltyCounter > StopsBeforeAchievement) AchievementLog::Log(StopsAchievement);
}

void CEO::RemoveFromLift() {
    // The flag belongs to the ride just ended; left set, it could charge for a stop in the next
    // car before that car had been sent on.
    resumedJourney = false;
    NPC::RemoveFromLift();
}
