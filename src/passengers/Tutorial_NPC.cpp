#include "passengers/Tutorial_NPC.hpp"

#include "building/Layers.hpp"
#include "level/Tutorial_Score_Manager.hpp"
#include "platform/core/GameObject.hpp"

namespace {
constexpr float NoticeHeight = 1.8f;
}  // namespace

Tutorial_NPC::Tutorial_NPC() : isNotSecondDude(true) {}

bool Tutorial_NPC::BoardingRequirements(const std::vector<int>& _allFloors, Elevator_Controller& _candidate,
                                        bool temp) {
    return Basic_NPC::BoardingRequirements(_allFloors, _candidate, temp) && isNotSecondDude;
}

void Tutorial_NPC::ExtraStartFunctions() {
    if (GameObject* manager = GameObject::FindWithTag("GameManager"))
        _tsm = manager->GetComponent<Tutorial_Score_Manager>();
}

void Tutorial_NPC::SetLayer(int layer) {
    NPC::SetLayer(layer);
    if (layer == Layers::Car && _tsm) _tsm->StepThree();  // it has entered a car
}

void Tutorial_NPC::AddWaitTime() {
    if (isFirstDude)
        WaitPatiently();
    else
        Basic_NPC::AddWaitTime();
}

void Tutorial_NPC::ReachedFinalFloor() {
    // The tutorial counts its deliveries itself, game over or not.
    if (_tsm)
        _tsm->AddPassenger(this, transform().position() + Vector3::up() * NoticeHeight, cachedLift.get(),
                           _hasntLostInitialPatience);
}

void Tutorial_NPC::Leave() {
    Basic_NPC::Leave();
    if (!_tsm) return;
    // One that gives up at the fifth step may board no car from then on.
    isNotSecondDude = !_tsm->IsStepFive();
    _tsm->StepFive();
}
