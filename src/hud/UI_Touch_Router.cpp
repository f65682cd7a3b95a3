/*
 * Forwards three touches and a stylus to the UI service as four numbered pointers. Start wires
 * each contact action to PointerDown and PointerUp, while OnEnable and OnDisable switch the action
 * map they come from.
 */
#include "hud/UI_Touch_Router.hpp"

#include "app/Touch_Controls.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/UIService.hpp"

UI_Touch_Router::UI_Touch_Router() : _controls(std::make_unique<Touch_Controls>()) {}

// Defined here, where Touch_Controls is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
UI_Touch_Router::~UI_Touch_Router() = default;

void UI_Touch_Router::OnEnable() { _controls->InLevelTouch().Enable(); }

void UI_Touch_Router::OnDisable() { _controls->InLevelTouch().Disable(); }

void UI_Touch_Router::Start() {
    auto level = _controls->InLevelTouch();
    InputAction* contacts[] = {&level.PrimaryContact(), &level.SecondaryContact(), &level.TertiaryContact(),
                               &level.StylusContact()};
    InputAction* positions[] = {&level.PrimaryPosition(), &level.SecondaryPosition(), &level.TertiaryPosition(),
                                &level.StylusPosition()};
    // The actions live in _controls, owned by this component, so the
    // subscriptions cannot outlive it.
    for (int i = 0; i < 4; ++i) {
        // Copied out so that the lambdas hold the action's pointer and not a reference into an
        // array that ends with Start. The index doubles as the pointer id: 0 to 2 for touches, 3
        // for the stylus.
        InputAction* position = positions[i];
        contacts[i]->started.Subscribe([i, position](const CallbackContext&) {
            Engine::current().Service<UIService>().PointerDown(i, position->ReadValue<Vector2>());
        });
        contacts[i]->canceled.Subscribe([i, position](const CallbackContext&) {
            Engine::current().Service<UIService>().PointerUp(i, position->ReadValue<Vector2>());
        });
    }
}
