#include "hud/Disappearing_Notif.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/loc/LocalizedString.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/TextLabel3D.hpp"

namespace {
constexpr float RiseHeight = 4;
constexpr float Tilt = 15;
constexpr float TowardCamera = 20;  // in front of the building's face
}  // namespace

void Disappearing_Notif::SetDisplay(const std::string& display, bool notif) {
    auto* label = GetComponent<TextLabel3D>();
    if (notif && label && label->localized()) {
        label->localized()->SetEntry("PlayTable", display);
        return;
    }
    _display = display;
}

void Disappearing_Notif::Start() {
    const Vector3 at = transform().position();
    if (Camera* cam = Camera::main()) {
        const Vector3 c = cam->transform().position();
        if (c.x < at.x && c.z < at.z) _degrees = 45;
        else if (c.x > at.x && c.z < at.z) _degrees = 315;
        else if (c.x < at.x && c.z > at.z) _degrees = 135;
        else if (c.x > at.x && c.z > at.z) _degrees = 225;
    }
    transform().Rotate({0, _degrees, 0});
    transform().Rotate({Tilt, 0, 0});
    transform().Translate(-transform().forward() * TowardCamera);

    _points = GetComponent<TextLabel3D>();
    if (_points && _display != "0") _points->text = _display;
    _current = 0;
    const Vector3 origin = transform().position();
    StartCoroutine(Rise(origin, origin + Vector3::up() * RiseHeight));
}

Routine Disappearing_Notif::Rise(Vector3 origin, Vector3 target) {
    while (_points && _points->color.a != 0) {
        _current = Mathf::MoveTowards(_current, 1, _speed * Time::deltaTime());
        const float e = Mathf::Clamp01(_curve.Evaluate(_current));
        transform().SetPosition(origin + (target - origin) * e);
        _points->color.a = 1 - e;
        co_await NextFrame{};
    }
    Object::Destroy(gameObject());
}
