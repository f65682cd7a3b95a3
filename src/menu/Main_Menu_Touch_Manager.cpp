/*
 * Turns the input actions into start, held and end events that carry a world position. _isTouching
 * links them: the contact callbacks switch it, and Update raises the held event while it is set.
 */
#include "menu/Main_Menu_Touch_Manager.hpp"

#include "app/Touch_Controls.hpp"
#include "menu/Main_Scene_Manager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"

Main_Menu_Touch_Manager::Main_Menu_Touch_Manager() : touch_Controls(std::make_unique<Touch_Controls>()) {}

// Defined here because the header only declares Touch_Controls, and unique_ptr needs the full type
// to delete it.
Main_Menu_Touch_Manager::~Main_Menu_Touch_Manager() = default;

void Main_Menu_Touch_Manager::Awake() {
    // A camera assigned beforehand is kept.
    if (!mainCam) mainCam = Camera::main();
}

void Main_Menu_Touch_Manager::OnEnable() { touch_Controls->Enable(); }

void Main_Menu_Touch_Manager::OnDisable() { touch_Controls->Disable(); }

void Main_Menu_Touch_Manager::Start() {
    auto menu = touch_Controls->MainMenuTouch();
    // The actions live in touch_Controls, owned by this component, so the
    // subscriptions cannot outlive it.
    menu.PrimaryContact().started.Subscribe([this](const CallbackContext& c) {
        if (!OnStartTouch.HasSubscribers()) return;
        _isTouching = true;
        OnStartTouch.Raise(this, {WorldPosition(), static_cast<float>(c.startTime)});
    });
    menu.PrimaryContact().canceled.Subscribe([this](const CallbackContext& c) {
        if (!OnEndTouch.HasSubscribers()) return;
        _isTouching = false;
        OnEndTouch.Raise(this, {WorldPosition(), static_cast<float>(c.time)});
    });
    _manager = GetComponent<Main_Scene_Manager>();
    if (_manager)
        _manager->OptionsSelect.Subscribe(*this, [this](Object*, const Main_Scene_Manager::OptionsSelectEventArgs& e) {
            // Only the held event stops while the options are open; start and end are still
            // raised.
            _swipeEnabled = !e.OptionsOpen;
        });
}

void Main_Menu_Touch_Manager::Update() {
    if (_isTouching && _swipeEnabled && OnWhileTouch.HasSubscribers()) OnWhileTouch.Raise(this, {WorldPosition(), 0});
}

Vector2 Main_Menu_Touch_Manager::WorldPosition() const {
    const Vector2 screen = touch_Controls->MainMenuTouch().PrimaryPosition().ReadValue<Vector2>();
    // Without a camera the position stays the raw screen reading, not world units.
    if (!mainCam) return screen;
    const Vector3 world = mainCam->ScreenToWorldPoint({screen.x, screen.y, mainCam->nearClipPlane});
    return {world.x, world.y};
}
