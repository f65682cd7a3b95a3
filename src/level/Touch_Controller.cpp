/*
 * Turns presses from three fingers and a stylus into calls on elevator doors. Start subscribes to
 * each contact action with an index from 0 to 3, and the same index later finds that contact's
 * screen position. While touches are enabled, a press is cast into the scene to find a door;
 * otherwise it is refused, with the reason traced. The level manager's pause and end events switch
 * between the two.
 */
#include "level/Touch_Controller.hpp"

#include "building/Elevator_Door.hpp"
#include "hud/End_Game_Canvas_Manager.hpp"
#include "level/GameTrace.hpp"
#include "level/Score_Manager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/UIService.hpp"

Touch_Controller::Touch_Controller() : touch_controls(std::make_unique<Touch_Controls>()) {}

void Touch_Controller::OnEnable() { touch_controls->Enable(); }

void Touch_Controller::OnDisable() { touch_controls->Disable(); }

void Touch_Controller::Start() {
    auto level = touch_controls->InLevelTouch();
    // The order must match the positions in TouchPosition, since a contact's place here is its
    // touch index.
    InputAction* contacts[] = {&level.PrimaryContact(), &level.SecondaryContact(), &level.TertiaryContact(),
                               &level.StylusContact()};
    // The actions live in touch_controls, which this component owns, so the
    // subscriptions cannot outlive it.
    for (int i = 0; i < 4; ++i)
        contacts[i]->started.Subscribe([this, i](const CallbackContext& c) { ContactOccurred(c, i); });

    // Wraps the layer into 0 to 31, because shifting by a negative or larger amount is undefined:
    // -1 becomes 31 and 33 becomes 1.
    doorLayerMask = 1 << (((doorLayerNumber % 32) + 32) % 32);
    _manager = GetComponent<Score_Manager>();
    if (_manager) {
        _manager->GamePause.Subscribe(*this, [this](Object* s, const GamePauseEventArgs& e) { GamePaused(s, e); });
        _manager->GameEnd.Subscribe(*this, [this](Object* s, const GameEndEventArgs& e) { GameEnded(s, e); });
    }
    _egcm = GetComponentInChildren<End_Game_Canvas_Manager>();
}

void Touch_Controller::ContactOccurred(const CallbackContext& /*context*/, int touchIndex) {
    if (_touchEnabled)
        CallDoorUnderTouch(touchIndex);
    else
        RefuseTouch(touchIndex);
}

bool Touch_Controller::CallDoorUnderTouch(int touchIndex) {
    Elevator_Door* door = DoorUnderTouch(touchIndex);
    // NoCar only fills the variable when there is no door; the trace then says "missed" instead.
    const Shaft_Controller::CallResult result = door ? door->ED_CallLift() : Shaft_Controller::CallResult::NoCar;
    if (door || !OnAControl(touchIndex))
        GameTrace::Tap(touchIndex, door, door ? GameTrace::CallResultName(result) : "missed", true);
    return door != nullptr;
}

void Touch_Controller::RefuseTouch(int touchIndex) {
    // Comes before the control test, so after the end even a press on a button asks the end card
    // to skip.
    if (_gameOver && _egcm) _egcm->TapToSkip();
    if (OnAControl(touchIndex)) return;
    // Taps are off while paused, once the level is over, and while the tutorial holds them.
    const char* why = _gameOver ? "level_over" : Time::timeScale() <= 0 ? "paused" : "held";
    GameTrace::Tap(touchIndex, DoorUnderTouch(touchIndex), why, false);
}

// `touchIndex` must be 0 to 3, as it is not checked here; OnAControl and DoorUnderTouch test it
// before calling.
Vector2 Touch_Controller::TouchPosition(int touchIndex) {
    auto level = touch_controls->InLevelTouch();
    InputAction* positions[] = {&level.PrimaryPosition(), &level.SecondaryPosition(), &level.TertiaryPosition(),
                                &level.StylusPosition()};
    return positions[touchIndex]->ReadValue<Vector2>();
}

// A press the interface took (a button) is the interface's, not a tap on the building:
// the level traces it only when it called a door as well.
bool Touch_Controller::OnAControl(int touchIndex) {
    if (touchIndex < 0 || touchIndex > 3) return false;
    return Engine::current().Service<UIService>().HitTest(TouchPosition(touchIndex)) != nullptr;
}

Elevator_Door* Touch_Controller::DoorUnderTouch(int touchIndex) {
    Camera* cam = Camera::main();
    if (!cam || touchIndex < 0 || touchIndex > 3) return nullptr;
    const Ray ray = cam->ScreenPointToRay(TouchPosition(touchIndex));
    RaycastHit hit;
    // The mask limits the ray to the door layer, so colliders on other layers in front of a door
    // do not block the tap.
    if (!Physics::Raycast(ray, TapReach, doorLayerMask, hit)) return nullptr;
    GameObject* struck = hit.gameObject();
    // The door component must sit on the object that was struck; parents are not searched.
    return struck ? struck->GetComponent<Elevator_Door>() : nullptr;
}

void Touch_Controller::GamePaused(Object* /*sender*/, const GamePauseEventArgs& e) { _touchEnabled = !e.wasGamePaused; }

// Touches stay off after this, because the level manager raises no pause events once the game is
// over.
void Touch_Controller::GameEnded(Object* /*sender*/, const GameEndEventArgs& /*e*/) {
    _touchEnabled = false;
    _gameOver = true;
}
