/*
 * Converts between screen pixels and world space, using the screen size held by RenderWorld, where
 * each camera registers on waking. Both conversions pass through coordinates from -1 to 1 across
 * the view, so they undo each other while the sizes are not zero.
 */
#include "platform/render/Camera.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/RenderWorld.hpp"

void Camera::Awake() { Engine::current().Service<RenderWorld>().Register(this); }

int Camera::pixelWidth() const { return Engine::current().Service<RenderWorld>().screenWidth(); }
int Camera::pixelHeight() const { return Engine::current().Service<RenderWorld>().screenHeight(); }

float Camera::aspect() const {
    // Zero or less means no override; without a screen height the ratio falls back to 1 to avoid
    // dividing by zero.
    if (_aspectOverride > 0) return _aspectOverride;
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Transform& t = transform();
    const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    // On an 800 by 500 screen with size 5, half the width is 8 units; x = 600 gives u = 0.5, so 4
    // units right of centre.
    const float u = (w > 0 ? screen.x / w : 0.5f) * 2.0f - 1.0f;
    const float v = (h > 0 ? screen.y / h : 0.5f) * 2.0f - 1.0f;
    return t.position() + t.right() * (u * halfWidth) + t.up() * (v * halfHeight) + t.forward() * screen.z;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform& t = transform();
    const Vector3 d = world - t.position();
    const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    // A view with no extent maps to the middle of the screen.
    const float u = halfWidth != 0 ? Vector3::Dot(d, t.right()) / halfWidth : 0;
    const float v = halfHeight != 0 ? Vector3::Dot(d, t.up()) / halfHeight : 0;
    return {(u + 1) * 0.5f * w, (v + 1) * 0.5f * h, Vector3::Dot(d, t.forward())};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    return Ray{ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), transform().forward()};
}

Camera* Camera::main() { return Engine::current().Service<RenderWorld>().MainCamera(); }
