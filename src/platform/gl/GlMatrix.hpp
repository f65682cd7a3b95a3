#pragma once
#include <array>

#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

// Column-major 4x4 matrix in the layout GL uniforms and attributes take.
struct GlMatrix {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
    float at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
    const float* data() const { return m.data(); }

    GlMatrix operator*(const GlMatrix& o) const;
    Vector3 TransformPoint(Vector3 p) const;

    static GlMatrix TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // World to camera for a camera at `position` with `rotation`; +z points away from the camera.
    static GlMatrix View(Vector3 position, Quaternion rotation);
    // Camera space to GL clip space: `size` is half the view height in world units.
    static GlMatrix Orthographic(float size, float aspect, float nearClip, float farClip);
    // Pixels (origin bottom left) to clip space, for screen-space UI.
    static GlMatrix Pixels(float width, float height);
};
