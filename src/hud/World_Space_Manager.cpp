/*
 * Sizes a canvas to the main camera's aspect once, then rescales it on each CameraZoom event.
 */
#include "hud/World_Space_Manager.hpp"

#include "hud/LevelLookup.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/RectTransform.hpp"

void World_Space_Manager::Awake() {
    _rt = GetComponent<RectTransform>();
    Camera* cam = Camera::main();
    // Width is height times aspect: a height of 10 at aspect 1.5 gives 15.
    if (_rt && cam) _rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, _rt->rect().height * cam->aspect());
    _originalScale = transform().localScale().x;
}

void World_Space_Manager::Start() {
    // Without a level manager (the menu) the canvas is only sized.
    _manager = LevelLookup::LevelManager();
    if (_manager)
        _manager->CameraZoom.Subscribe(*this, [this](Object* s, const CameraZoomEventArgs& e) { CameraZoom(s, e); });
}

void World_Space_Manager::CameraZoom(Object* /*sender*/, const CameraZoomEventArgs& e) {
    // Scales from the size kept in Awake, not the current one, so successive zoom events do not
    // multiply up.
    const float s = _originalScale * e.ZoomFactor;
    transform().SetLocalScale({s, s, s});
}
