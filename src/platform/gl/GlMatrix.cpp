/*
 * Composes affine transforms for column vectors: in a product the right-hand matrix acts first, so
 * projection * view * model takes a mesh point to clip space. The factories start from the
 * identity that a default GlMatrix holds and write only the entries that differ, which leaves the
 * bottom row at 0, 0, 0, 1 and lets TransformPoint skip the divide by w.
 */
#include "platform/gl/GlMatrix.hpp"

GlMatrix GlMatrix::operator*(const GlMatrix& o) const {
    GlMatrix r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
            r.at(row, col) = s;
        }
    return r;
}

Vector3 GlMatrix::TransformPoint(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

GlMatrix GlMatrix::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // Each column is where a scaled, then rotated unit axis lands, so scale acts first, rotation
    // second and position last.
    const Vector3 axes[3] = {rotation * Vector3(scale.x, 0, 0), rotation * Vector3(0, scale.y, 0),
                             rotation * Vector3(0, 0, scale.z)};
    GlMatrix r;
    for (int col = 0; col < 3; ++col) {
        r.at(0, col) = axes[col].x;
        r.at(1, col) = axes[col].y;
        r.at(2, col) = axes[col].z;
    }
    r.at(0, 3) = position.x;
    r.at(1, 3) = position.y;
    r.at(2, 3) = position.z;
    return r;
}

GlMatrix GlMatrix::View(Vector3 position, Quaternion rotation) {
    // The inverse of a rotation and translation: transposed axes, rotated offset.
    Quaternion inv = Quaternion::Inverse(rotation.normalized());
    GlMatrix r = TRS(Vector3::zero(), inv, Vector3::one());
    // Undoing p' = R * p + t gives inv(R) * p' - inv(R) * t, so the offset has to be turned as
    // well as negated.
    Vector3 t = inv * (-position);
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

GlMatrix GlMatrix::Orthographic(float size, float aspect, float nearClip, float farClip) {
    GlMatrix r;
    r.at(0, 0) = 1.0f / (size * aspect);
    r.at(1, 1) = 1.0f / size;
    // Camera space looks down +z (the engine is left-handed), as GL's depth does.
    r.at(2, 2) = 2.0f / (farClip - nearClip);
    // Near goes to -1 and far to +1: with planes 1 and 11 the scale is 0.2 and the offset -1.2.
    // The planes must differ.
    r.at(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    return r;
}

GlMatrix GlMatrix::Pixels(float width, float height) {
    GlMatrix r;
    r.at(0, 0) = 2.0f / width;
    r.at(1, 1) = 2.0f / height;
    r.at(0, 3) = -1.0f;
    r.at(1, 3) = -1.0f;
    return r;
}
