#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Ray.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"

// An orthographic camera looking along its object's forward axis. Screen
// points are in pixels with (0, 0) at the bottom left; their z is the
// distance in front of the camera. The screen size comes from the RenderWorld.
class Camera : public Component {
public:
    float orthographicSize = 5;  // half the visible height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    int depth = 0;  // cameras draw in increasing depth

    // Width over height: the screen's unless set.
    float aspect() const;
    void SetAspect(float a) { _aspectOverride = a; }
    void ResetAspect() { _aspectOverride = 0; }
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Starts on the near plane under the point and runs along the camera's forward axis.
    Ray ScreenPointToRay(Vector2 screen) const;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();

protected:
    void Awake() override;

private:
    float _aspectOverride = 0;
};
