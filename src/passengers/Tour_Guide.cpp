/*
 * Keeps a tour group in step with its guide: new destinations, temporary floors and leaving a car
 * are applied to the guide and repeated for the tourists. Tourists join and leave from their own
 * side, when they find or lose the guide.
 */
#include "passengers/Tour_Guide.hpp"

#include <algorithm>

#include "building/Elevator_Controller.hpp"
#include "building/Global_Floor_Manager.hpp"
#include "building/Individual_Floor_Manager.hpp"
#include "passengers/AchievementLog.hpp"
#include "passengers/Tourist.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/nav/NavMeshAgent.hpp"

namespace {
constexpr int BigGroupAchievement = 5;
constexpr size_t BigGroup = 2;  // more than this many tourists earn the achievement
}  // namespace

std::vector<Tourist*> Tour_Guide::Group() const {
    std::vector<Tourist*> out;
    for (const Ref<Tourist>& t : Tourists)
        if (t) out.push_back(t.get());
    return out;
}

void Tour_Guide::AddTourist(Tourist& t) {
    // A tourist already listed is not added again, so repeated calls cannot inflate the count. The
    // third member is the first to log the achievement.
    if (std::find(Tourists.begin(), Tourists.end(), &t) == Tourists.end()) Tourists.emplace_back(&t);
    if (Tourists.size() > BigGroup) AchievementLog::Log(BigGroupAchievement);
}

void Tour_Guide::RemoveTourist(Tourist& t) {
    auto it = std::find(Tourists.begin(), Tourists.end(), &t);
    if (it != Tourists.end()) Tourists.erase(it);
}

void Tour_Guide::Cleanup() {
    if (_gameManager)
        if (Individual_Floor_Manager* ifm = _gameManager->ReturnFloorOn(floor)) ifm->RemoveGuide(*this);
    NPC::Cleanup();
}

void Tour_Guide::SetLayer(int layer) {
    NPC::SetLayer(layer);
    for (const Ref<GameObject>& part : Clothes)
        if (part) part->layer = layer;
}

void Tour_Guide::RefreshDestinationCache() {
    destroyObjectUponReaching = false;
    for (Tourist* t : Group()) t->RefreshDestinationCache();
}

void Tour_Guide::SetNewDestination(bool GoingToLift, Vector3 point) {
    // The base gets false whatever the caller passed; the tourists' override ignores the flag as
    // well.
    NPC::SetNewDestination(false, point);
    for (Tourist* t : Group()) t->SetNewDestination(GoingToLift, point);
}

void Tour_Guide::SetNewDestination(Vector3 point, bool destroy) {
    // This first round gives the tourists only the point; the loop below is what hands them the
    // destroy flag.
    NPC::SetNewDestination(point, destroy);  // also walks the group there, through the overload above
    for (Tourist* t : Group()) t->SetNewDestination(point, destroy);
}

void Tour_Guide::SetTemporaryFloor(int t) {
    NPC::SetTemporaryFloor(t);
    for (Tourist* tourist : Group()) tourist->SetTemporaryFloor(t);
}

void Tour_Guide::LeaveLift(Individual_Floor_Manager& _ifm, bool temp) {
    if (liftRiding && _agent) _agent->obstacleAvoidanceType = ObstacleAvoidanceType::None;
    // The tourists go before the guide's own base call, so they react while the guide has not yet
    // left.
    for (Tourist* t : Group()) t->LeaveLift(_ifm, temp);
    NPC::LeaveLift(_ifm, temp);
}

void Tour_Guide::TourGuideFunction() {
    if (!liftRiding) return;
    const Vector3 inside = liftRiding->InSideLink();
    for (Tourist* t : Group()) t->SetNewDestination(true, inside);  // the group is called into the guide's car
}

bool Tour_Guide::BoardingRequirements(const std::vector<int>& _allFloors, Elevator_Controller& _candidate, bool temp) {
    return (temp || LiftCanReachRightFloor(_allFloors)) && LiftIsNotFull(_candidate) && VIPIsNotInLift(_candidate) &&
           SoldierIsNotInLift(_candidate);
}

void Tour_Guide::CacheLift(Elevator_Controller& car) { _lastRodeLift = &car; }

// Without an agent the guide's own position stands in, so a tourist that joins walks to the guide.
Vector3 Tour_Guide::Destination() const { return _agent ? _agent->destination() : transform().position(); }
