#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vector3.hpp"

// Triangle mesh data: one normal per vertex, three indices per triangle,
// counter-clockwise seen from outside.
struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<uint32_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;
};
