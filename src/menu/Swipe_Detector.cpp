/*
 * Measures a held touch's vertical travel from its first reported position and passes it to the
 * menu manager's Drag. Lifting the finger clears the measurement and calls ResetAnimation. The
 * touch subscriptions last only while the component is enabled.
 */
#include "menu/Swipe_Detector.hpp"

#include <cmath>

#include "menu/MenuLookup.hpp"

void Swipe_Detector::Awake() {
    _manager = GetComponent<Main_Menu_Touch_Manager>();
    _sceneManager = MenuLookup::Manager();
}

void Swipe_Detector::OnEnable() {
    if (!_manager) return;
    using Args = Main_Menu_Touch_Manager::TouchArgs;
    _manager->OnStartTouch.Subscribe(*this, [](Object*, const Args&) {});
    _manager->OnWhileTouch.Subscribe(*this, [this](Object*, const Args& a) { TouchHeld(a.position); });
    _manager->OnEndTouch.Subscribe(*this, [this](Object*, const Args&) { TouchEnded(); });
}

void Swipe_Detector::OnDisable() {
    if (!_manager) return;
    _manager->OnStartTouch.Unsubscribe(*this);
    _manager->OnWhileTouch.Unsubscribe(*this);
    _manager->OnEndTouch.Unsubscribe(*this);
}

void Swipe_Detector::TouchHeld(Vector2 p) {
    // The first report of a touch only records where it began.
    if (_heldPos.x == 0) {
        _heldPos = p;
        return;
    }
    const float travel = p.y - _heldPos.y;
    // Compared with the last travel passed on, so slow movement adds up: after 0.30, 0.33 is held
    // back but 0.36 is sent, as the whole travel.
    if (std::fabs(travel - _heldSwipe) > _thresholdForSwipe) {
        _heldSwipe = travel;
        if (_sceneManager) _sceneManager->Drag(travel);
    }
}

void Swipe_Detector::TouchEnded() {
    _heldSwipe = 0;
    _heldPos = {0, 0};
    if (_sceneManager) _sceneManager->ResetAnimation();
}
