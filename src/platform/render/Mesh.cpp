/*
 * Folds over the vertices for the corners of the axis-aligned bounding box; a mesh without
 * vertices gives default vectors.
 */
#include "platform/render/Mesh.hpp"

Vector3 Mesh::boundsMin() const {
    if (vertices.empty()) return {};
    Vector3 m = vertices.front();
    for (const auto& v : vertices) m = Vector3::Min(m, v);
    return m;
}

Vector3 Mesh::boundsMax() const {
    if (vertices.empty()) return {};
    Vector3 m = vertices.front();
    for (const auto& v : vertices) m = Vector3::Max(m, v);
    return m;
}
