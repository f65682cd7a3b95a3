#include "hud/Disappearing_Notif.hpp"

#include <algorithm>
#include <cmath>
#include <string>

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
// The text's width is the renderer's to know: a glyph of the bold face is taken as this
// share of the line height across, a little more than its mean, and kept this far in.
constexpr float GlyphWidth = 0.62f;
constexpr float EdgeMargin = 8;  // pixels

size_t LongestLine(const std::string& text) {
    size_t longest = 0, line = 0;
    for (const char c : text) {
        if (c == '\n')
            line = 0;
        else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++line;  // a character's first byte
        longest = std::max(longest, line);
    }
    return longest;
}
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
        if (c.x < at.x && c.z < at.z)
            _degrees = 45;
        else if (c.x > at.x && c.z < at.z)
            _degrees = 315;
        else if (c.x < at.x && c.z > at.z)
            _degrees = 135;
        else if (c.x > at.x && c.z > at.z)
            _degrees = 225;
    }
    transform().Rotate({0, _degrees, 0});
    transform().Rotate({Tilt, 0, 0});
    transform().Translate(-transform().forward() * TowardCamera);

    _points = GetComponent<TextLabel3D>();
    if (_points && _display != "0") _points->text = _display;
    if (Camera* cam = Camera::main()) KeepOnScreen(*cam);
    _current = 0;
    const Vector3 origin = transform().position();
    StartCoroutine(Rise(origin, origin + Vector3::up() * RiseHeight));
}

// A notice rising from a door near the screen's edge would run off it ("peed bonus!"):
// it slides along its own line until the whole text is on screen, or centred when wider.
void Disappearing_Notif::KeepOnScreen(const Camera& cam) {
    if (!_points) return;
    const float half = GlyphWidth * _points->fontSize * static_cast<float>(LongestLine(_points->text)) *
                       transform().lossyScale().x / 2;
    if (half <= 0) return;
    const Vector3 at = transform().position(), along = transform().right();
    const float a = cam.WorldToScreenPoint(at - along * half).x, b = cam.WorldToScreenPoint(at + along * half).x;
    const float perUnit = (b - a) / (2 * half);  // pixels per unit along the line, signed
    if (std::abs(perUnit) < 1e-4f) return;
    const float left = std::min(a, b), right = std::max(a, b), width = static_cast<float>(cam.pixelWidth());
    if (width <= 2 * EdgeMargin) return;  // no screen to keep to
    float shift = 0;
    if (right - left > width - 2 * EdgeMargin)
        shift = width / 2 - (left + right) / 2;
    else if (left < EdgeMargin)
        shift = EdgeMargin - left;
    else if (right > width - EdgeMargin)
        shift = width - EdgeMargin - right;
    transform().SetPosition(at + along * (shift / perUnit));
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
