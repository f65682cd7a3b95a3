#include "building/IFM_Level_50.hpp"

#include "building/Elevator_Controller.hpp"
#include "passengers/NPC.hpp"
#include "passengers/Tour_Guide.hpp"
#include "passengers/Tourist.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Random.hpp"

void IFM_Level_50::NotifyTourists() {
    // Only the groups still in the cars standing open here: a tourist that has stepped
    // off onto this floor is queueing for the orbital lift and needs no guide.
    std::vector<Ref<Tour_Guide>> available;
    for (const Ref<Tour_Guide>& guide : _tourGuidesOnFloor) {
        Elevator_Controller* car = guide ? guide->liftRiding.get() : nullptr;
        if (car && !car->Moving()) available.push_back(guide);
    }
    const std::vector<Ref<NPC>> characters = _charactersOnFloor;  // tourists may walk off meanwhile
    for (const Ref<NPC>& npc : characters) {
        if (npc && npc->Is(NPCKind::Tourist) && npc->liftRiding)
            static_cast<Tourist*>(npc.get())->SetTourGuide(available);
    }
}

void IFM_Level_50::LoadPassengers(Vector3 position) {
    _boardingPoint = position;
    for (const Ref<NPC>& npc : FindAllNPCsOnFloor())
        if (npc) npc->EnterSpaceElevator(position);
}

Vector3 IFM_Level_50::RandomLoadingZone() const {
    if (LoadingZone.empty()) return transform().position();
    const GameObject* zone = LoadingZone[Random::Range(0, static_cast<int>(LoadingZone.size()))].get();
    return zone ? zone->transform().position() : transform().position();
}

Vector3 IFM_Level_50::QueueingSpot() const { return _boardingPoint ? *_boardingPoint : RandomLoadingZone(); }
