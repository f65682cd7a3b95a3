#pragma once
#include <memory>

#include "platform/render/Mesh.hpp"

// Procedural meshes the scenes are built from, each centred on the origin.
// Segment counts are clamped to sensible minimums.
namespace Primitives {
std::shared_ptr<const Mesh> Box(Vector3 size = {1, 1, 1});
// A box whose edges are rounded with `radius` (at most half the smallest side).
std::shared_ptr<const Mesh> RoundedBox(Vector3 size, float radius, int segments = 4);
// Axis along y.
std::shared_ptr<const Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 24);
// Axis along y; `height` is the total height including both caps.
std::shared_ptr<const Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 16);
std::shared_ptr<const Mesh> Sphere(float radius = 0.5f, int segments = 16);
// A flat arrow pointing along +y in the xy plane, `depth` thick along z.
std::shared_ptr<const Mesh> Arrow(float length = 1, float width = 0.6f, float depth = 0.1f);
// A star in the xy plane with `points` tips, `depth` thick along z.
std::shared_ptr<const Mesh> Star(int points = 5, float outerRadius = 0.5f, float innerRadius = 0.2f,
                                 float depth = 0.1f);
// A quad in the xy plane facing -z (towards a camera looking along +z).
std::shared_ptr<const Mesh> Quad(float width = 1, float height = 1);
// A flat ring in the xy plane facing -z: outer radius `radius`, its band `width` wide.
std::shared_ptr<const Mesh> Ring(float radius = 0.5f, float width = 0.1f, int segments = 32);
}  // namespace Primitives
