/*
 * Links a landing door's animation to the movement of its shaft's car. An open command sets the
 * animator's bool, and the clips report back through named events: opening hides the call arrow
 * and spawns the arrival effect, opened lets the car board, and closed tells the shaft, which owns
 * what follows. The handlers are attached in Start, so the animation cannot drive the car before
 * that has run.
 */
#include "building/Elevator_Door.hpp"

#include "building/Elevator_Controller.hpp"
#include "building/Global_Functions.hpp"
#include "building/Shaft_Controller.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace {
constexpr int GuardFrames = 4;
constexpr float DarkValue = 0.15f;  // the look of a door out of play
}  // namespace

void Elevator_Door::Start() {
    _sc = GetComponentInParent<Shaft_Controller>();
    _animator = GetComponent<Animator>();
    if (_animator) {
        // The event names must match those in the animation clips, or the handler is not reached.
        _animator->AddEventHandler(this, "ED_DoorOpening", [this] { ED_DoorOpening(); });
        _animator->AddEventHandler(this, "ED_DoorOpened", [this] { ED_DoorOpened(); });
        _animator->AddEventHandler(this, "ED_DoorClosed", [this] { ED_DoorClosed(); });
    }
    thisFloor = Global_Functions::CalculateFloor(*gameObject());
    if (_doorSelect) _doorSelect->SetActive(false);
}

Shaft_Controller::CallResult Elevator_Door::ED_CallLift() {
    return _sc ? _sc->SC_CallLift(thisFloor, true) : Shaft_Controller::CallResult::NoCar;
}

void Elevator_Door::ED_OpenCloseDoor(bool open) {
    // Only an open command starts the guard; a close command leaves the flag alone, so its own end
    // report can reach the shaft.
    if (open) StartCoroutine(PreventDoorCloseFunction());
    if (_animator) _animator->SetBool("Open", open);
}

// A closing clip reversed by a fresh open command may still report its end; the
// guard keeps that stale report from sending the car away.
Routine Elevator_Door::PreventDoorCloseFunction() {
    _doorOpenedThisFrame = true;
    for (int i = 0; i < GuardFrames; ++i) co_await NextFrame{};
    _doorOpenedThisFrame = false;
}

void Elevator_Door::ED_DoorOpening() {
    if (_doorSelect) _doorSelect->SetActive(false);
    const bool arrivedGoingUp = _sc && _sc->SC_ElevatorDirection();
    // Without a shaft the direction counts as not up, which picks effect 1.
    Object::Instantiate(_doorOpen[arrivedGoingUp ? 0 : 1], Vector3::zero());
}

void Elevator_Door::ED_DoorOpened() {
    // Told to close while still opening (the car is leaving): the floor must not
    // board a car it has just been told is going.
    if (_animator && !_animator->GetBool("Open")) return;
    if (_sc && _sc->_elevator) _sc->_elevator->EC_BoardLift();
}

void Elevator_Door::ED_DoorClosed() {
    // Dropping the report here keeps SC_DoorClosed from running for a door that has just been told
    // to open.
    if (_doorOpenedThisFrame) return;
    if (_sc) _sc->SC_DoorClosed(*this);
}

void Elevator_Door::ED_ToggleNotifs(bool on) {
    for (const Ref<Animator>& light : _doors)
        if (light) light->SetBool("Activate", on);
}

void Elevator_Door::SelectThisDoor(bool open) {
    if (_doorSelect) _doorSelect->SetActive(open);
}

// Strips the door of touch, animation and arrow, darkens its meshes, then removes this component
// last. The object itself and its renderers stay in the scene.
void Elevator_Door::DeactivateForThisRound() {
    if (auto* col = GetComponent<Collider>()) Object::Destroy(col);
    if (_animator)
        Object::Destroy(_animator.get());
    else if (auto* anim = GetComponent<Animator>())
        Object::Destroy(anim);
    if (_doorSelect) Object::Destroy(_doorSelect.get());
    for (MeshRenderer* r : GetComponentsInChildren<MeshRenderer>(true)) {
        if (!r->material()) continue;
        r->material()->SetFloat("_Emission", 0);
        r->material()->SetFloat("_Value", DarkValue);
    }
    Object::Destroy(this);
}

const std::vector<int>& Elevator_Door::ED_FloorsTravelable() {
    static const std::vector<int> none;
    return _sc ? _sc->SC_FloorsTravelable() : none;
}

const std::vector<Ref<Individual_Floor_Manager>>& Elevator_Door::ED_FloorsWithMultipleLifts() {
    static const std::vector<Ref<Individual_Floor_Manager>> none;
    return _sc ? _sc->SC_FloorsWithMultipleLifts() : none;
}

Vector3 Elevator_Door::TapCentre() const {
    // The collider's centre is in local coordinates, so it is transformed to follow the door's
    // position, rotation and scale.
    if (auto* box = GetComponent<BoxCollider>()) return transform().TransformPoint(box->center);
    return transform().position();
}
