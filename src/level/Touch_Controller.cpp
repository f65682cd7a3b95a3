#include "level/Touch_Controller.hpp"

#include "building/Elevator_Door.hpp"
#include "hud/End_Game_Canvas_Manager.hpp"
#include "level/Score_Manager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/Camera.hpp"

Touch_Controller::Touch_Controller() : touch_controls(std::make_unique<Touch_Controls>()) {}

void Touch_Controller::OnEnable() { touch_controls->Enable(); }

void Touch_Controller::OnDisable() { touch_controls->Disable(); }

void Touch_Controller::Start() {
    auto level = touch_controls->InLevelTouch();
    InputAction* contacts[] = {&level.PrimaryContact(), &level.SecondaryContact(), &level.TertiaryContact(),
                               &level.StylusContact()};
    // The actions live in touch_controls, which this component owns, so the
    // subscriptions cannot outlive it.
    for (int i = 0; i < 4; ++i)
        contacts[i]->started.Subscribe([this, i](const CallbackContext& c) { ContactOccurred(c, i); });

    doorLayerMask = 1 << (((doorLayerNumber % 32) + 32) % 32);
    _manager = GetComponent<Score_Manager>();
    if (_manager) {
        _manager->GamePause.Subscribe(*this, [this](Object* s, const GamePauseEventArgs& e) { GamePaused(s, e); });
        _manager->GameEnd.Subscribe(*this, [this](Object* s, const GameEndEventArgs& e) { GameEnded(s, e); });
    }
    _egcm = GetComponentInChildren<End_Game_Canvas_Manager>();
}

void Touch_Controller::ContactOccurred(const CallbackContext& /*context*/, int touchIndex) {
    if (_touchEnabled) {
        if (Elevator_Door* door = DoorUnderTouch(touchIndex)) door->ED_CallLift();
    } else if (_gameOver) {
        if (_egcm) _egcm->TapToSkip();
    }
}

Elevator_Door* Touch_Controller::DoorUnderTouch(int touchIndex) {
    Camera* cam = Camera::main();
    if (!cam || touchIndex < 0 || touchIndex > 3) return nullptr;
    auto level = touch_controls->InLevelTouch();
    InputAction* positions[] = {&level.PrimaryPosition(), &level.SecondaryPosition(), &level.TertiaryPosition(),
                                &level.StylusPosition()};
    const Ray ray = cam->ScreenPointToRay(positions[touchIndex]->ReadValue<Vector2>());
    RaycastHit hit;
    if (!Physics::Raycast(ray, TapReach, doorLayerMask, hit)) return nullptr;
    GameObject* struck = hit.gameObject();
    return struck ? struck->GetComponent<Elevator_Door>() : nullptr;
}

void Touch_Controller::GamePaused(Object* /*sender*/, const GamePauseEventArgs& e) { _touchEnabled = !e.wasGamePaused; }

void Touch_Controller::GameEnded(Object* /*sender*/, const GameEndEventArgs& /*e*/) {
    _touchEnabled = false;
    _gameOver = true;
}
