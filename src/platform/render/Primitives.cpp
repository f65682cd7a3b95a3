/*
 * Builds the vertex and index data of simple shapes and shares finished meshes between callers.
 * Each function in Primitives passes its arguments to Shared as a key, along with a lambda that
 * makes the mesh; the lambda runs only when no live mesh has that key. Inside it a Builder
 * collects vertices first, then triangles that refer to them by index, and Done hands the mesh
 * over. The Builder settles the winding itself, so the shapes may list corners in either
 * direction. Arguments are clamped inside the lambdas, after the key is taken, so two keys can
 * lead to equal shapes.
 */
#include "platform/render/Primitives.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

#include "platform/math/Mathf.hpp"

namespace {

constexpr float kTau = 6.28318530718f;

// Collects one mesh. Vertex returns the index that the triangle methods take, so vertices must be
// added before the faces using them. Done moves the mesh out and has to be the last call.
class Builder {
public:
    explicit Builder(std::string name) { _mesh.name = std::move(name); }

    // Normalises the normal, so callers may pass one of any length, as Extrude does. Equal
    // positions are not merged: faces that meet at a sharp edge need a vertex each, with different
    // normals.
    uint32_t Vertex(Vector3 p, Vector3 n) {
        _mesh.vertices.push_back(p);
        _mesh.normals.push_back(n.normalized());
        return static_cast<uint32_t>(_mesh.vertices.size() - 1);
    }
    // Winds the triangle so that it faces `outward` (counter-clockwise seen from there).
    void Triangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
        const auto& v = _mesh.vertices;
        const Vector3 n = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        // The cross product is twice the triangle's area long, so this drops areas below about
        // 5e-8. The limit is absolute and does not scale with the mesh.
        if (n.sqrMagnitude() < 1e-14f) return;  // degenerate (sphere poles)
        // Swapping two corners reverses the winding. Only the sign of the dot product counts, so
        // `outward` needs no unit length, just the right side of the face.
        if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
        _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
    }
    // A flat quad p0..p3 in order around its edge.
    void FlatQuad(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 normal) {
        // Four vertices of its own, so the quad is shaded flat and keeps hard edges against its
        // neighbours.
        const uint32_t a = Vertex(p0, normal), b = Vertex(p1, normal), c = Vertex(p2, normal), d = Vertex(p3, normal);
        Triangle(a, b, c, normal);
        Triangle(a, c, d, normal);
    }
    // A smooth quad whose corners carry their own normals.
    void SmoothQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        const auto& n = _mesh.normals;
        // The sum of the corner normals points roughly out of the surface, which is enough for
        // Triangle to pick the winding.
        Triangle(a, b, c, n[a] + n[b] + n[c]);
        Triangle(a, c, d, n[a] + n[c] + n[d]);
    }
    // Extrudes an outline in the xy plane (star-shaped around its centre) to `depth` along z.
    void Extrude(const std::vector<Vector2>& outline, Vector2 centre, float depth) {
        // Builds two caps as triangle fans around `centre`, then one wall per outline edge. The
        // outline may run either way round. Each cap fan stays inside the outline only if every
        // outline point can be reached from `centre` in a straight line.
        const float hz = depth * 0.5f;
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 n{0, 0, side};
            const uint32_t c = Vertex({centre.x, centre.y, side * hz}, n);
            std::vector<uint32_t> ring;
            for (Vector2 p : outline) ring.push_back(Vertex({p.x, p.y, side * hz}, n));
            // The modulo joins the last outline point back to the first and closes the fan.
            for (size_t i = 0; i < ring.size(); ++i) Triangle(c, ring[i], ring[(i + 1) % ring.size()], n);
        }
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
            const Vector2 mid = (a + b) * 0.5f - centre;
            // The edge turned by a quarter, flipped below if it points towards the centre. From
            // (-1,-1) to (1,-1) it is (0,-2); with the centre at the origin the edge's middle is
            // (0,-1), the dot product is 2, and the normal stays.
            Vector3 n{b.y - a.y, -(b.x - a.x), 0};
            if (Vector3::Dot(n, Vector3(mid)) < 0) n = -n;
            FlatQuad({a.x, a.y, -hz}, {b.x, b.y, -hz}, {b.x, b.y, hz}, {a.x, a.y, hz}, n);
        }
    }
    std::shared_ptr<const Mesh> Done() { return std::make_shared<const Mesh>(std::move(_mesh)); }

private:
    Mesh _mesh;
};

// Rings of a sphere of `radius`; the upper half raised and the lower half lowered by `stretch` (a capsule).
void RoundBody(Builder& b, float radius, float stretch, int segments) {
    // Halving before doubling rounds down to an even count of at least 4: 7 segments give 6 rings,
    // 16 give 16.
    const int rings = std::max(2, segments / 2) * 2;  // even, so the equator splits the halves
    const int sides = std::max(3, segments);
    std::vector<std::vector<uint32_t>> grid;
    for (int r = 0; r <= rings; ++r) {
        const float phi = static_cast<float>(r) / rings * (kTau / 2);  // 0 at the top
        const float y = std::cos(phi), ring = std::sin(phi);
        // One row of vertices is made per lift. With a stretch the equator yields two rows with
        // the same normals, and the quads between them form the capsule's straight side.
        std::vector<float> lifts;
        if (r < rings / 2)
            lifts = {stretch};
        else if (r > rings / 2)
            lifts = {-stretch};
        else if (stretch > 0)
            lifts = {stretch, -stretch};  // the equator opens into the straight middle
        else
            lifts = {0.0f};
        for (float lift : lifts) {
            std::vector<uint32_t> row;
            // Runs to `sides` inclusive: the last column repeats the first, so the quads below can
            // use s + 1 without wrapping.
            for (int s = 0; s <= sides; ++s) {
                const float th = static_cast<float>(s) / sides * kTau;
                const Vector3 n{ring * std::cos(th), y, ring * std::sin(th)};
                row.push_back(b.Vertex(n * radius + Vector3{0, lift, 0}, n));
            }
            grid.push_back(std::move(row));
        }
    }
    // Joins each row to the next. At a pole a whole row falls on one point, so one triangle of
    // each quad there has no area and Triangle drops it.
    for (size_t r = 0; r + 1 < grid.size(); ++r)
        for (int s = 0; s < sides; ++s) b.SmoothQuad(grid[r][s], grid[r][s + 1], grid[r + 1][s + 1], grid[r + 1][s]);
}

// Every passenger is dressed from the same few shapes: one mesh per shape and size,
// shared for as long as anything draws it, instead of a copy per passenger (a crowd
// that grows over a long level would otherwise carry a mesh set per head). Meshes
// are immutable, so sharing is safe.
using MeshKey = std::pair<char, std::array<uint32_t, 5>>;

// Returns the live mesh for this kind and these arguments, or makes and records one. The map holds
// weak pointers, so it never keeps a mesh alive: the callers own it. `kind` keeps shapes with
// equal numbers apart, and arguments not given are zero.
std::shared_ptr<const Mesh> Shared(char kind, std::array<float, 5> args,
                                   const std::function<std::shared_ptr<const Mesh>()>& make) {
    static std::mutex lock;
    static std::map<MeshKey, std::weak_ptr<const Mesh>> made;
    MeshKey key{kind, {}};
    // Keyed by each float's bits, an exact and totally ordered key; memcpy because the
    // browser build's standard library has no std::bit_cast.
    static_assert(sizeof(float) == sizeof(uint32_t));
    // Values that compare equal but differ in bits, such as 0.0 and -0.0, get separate entries,
    // which costs a second mesh but never returns a wrong one.
    for (size_t i = 0; i < args.size(); ++i) std::memcpy(&key.second[i], &args[i], sizeof(uint32_t));
    {
        std::lock_guard guard(lock);
        if (auto it = made.find(key); it != made.end())
            if (auto mesh = it->second.lock()) return mesh;
    }
    // RoundedBox without a radius calls Box, which comes back into Shared, and std::mutex cannot
    // be locked twice by one thread. The price is that two threads may both miss and make the same
    // mesh; the later one takes the entry and both results stay valid.
    std::shared_ptr<const Mesh> mesh = make();  // outside the lock: a shape may be made of another
    std::lock_guard guard(lock);
    // Clearing dead entries on each insertion keeps the map from growing with sizes no longer in
    // use.
    std::erase_if(made, [](const auto& entry) { return entry.second.expired(); });
    made[key] = mesh;
    return mesh;
}

}  // namespace

namespace Primitives {

// The lambda captures the arguments by reference, which holds because Shared runs it before
// returning and stores only the mesh.
std::shared_ptr<const Mesh> Box(Vector3 size) {
    return Shared('B', {size.x, size.y, size.z}, [&]() -> std::shared_ptr<const Mesh> {
        Builder b("Box");
        const Vector3 h = size * 0.5f;
        // For each face, `n` is its normal and `u` and `v` are its half edges.
        for (int axis = 0; axis < 3; ++axis) {
            for (float side : {-1.0f, 1.0f}) {
                Vector3 n{}, u{}, v{};
                if (axis == 0) {
                    n = {side, 0, 0};
                    u = {0, h.y, 0};
                    v = {0, 0, h.z};
                }
                if (axis == 1) {
                    n = {0, side, 0};
                    u = {h.x, 0, 0};
                    v = {0, 0, h.z};
                }
                if (axis == 2) {
                    n = {0, 0, side};
                    u = {h.x, 0, 0};
                    v = {0, h.y, 0};
                }
                // Scaling the normal by the half size gives the face's centre. For size (2, 4, 6)
                // the +x face has its centre at (1, 0, 0) and its corners at (1, ±2, ±3).
                const Vector3 c = Vector3::Scale(n, h);
                b.FlatQuad(c - u - v, c + u - v, c + u + v, c - u + v, n);
            }
        }
        return b.Done();
    });
}

std::shared_ptr<const Mesh> RoundedBox(Vector3 size, float radius, int segments) {
    return Shared('R', {size.x, size.y, size.z, radius, static_cast<float>(segments)},
                  [&]() -> std::shared_ptr<const Mesh> {
                      const Vector3 h = size * 0.5f;
                      // A box of (1, 2, 3) with radius 0.8 gets 0.5, half its smallest side; more
                      // would turn the inner box inside out.
                      radius = Mathf::Clamp(radius, 0.0f, std::fmin(h.x, std::fmin(h.y, h.z)));
                      // Must come before the grid is built, as the rounding needs a positive
                      // radius. The plain box is then stored under both shapes' keys.
                      if (radius <= 0) return Box(size);
                      segments = std::max(1, segments);
                      Builder b("RoundedBox");
                      // Half size of the inner box: every vertex ends up exactly `radius` away
                      // from some point of it.
                      const Vector3 inner = h - Vector3::one() * radius;
                      // Each face is a grid whose points are pushed out from the inner box by the radius.
                      const int n = 2 * segments + 1;
                      // Grid line i of n across a face: the first and last `segments` lines follow the rounded rim.
                      auto coord = [&](int i, float in) {
                          // The sine spaces the rim lines by equal angles. With in = 0.4, radius
                          // 0.1 and 2 segments, the six lines lie at about -0.5, -0.471, -0.4,
                          // 0.4, 0.471 and 0.5; the wide gap is the flat middle of the face.
                          const float quarter = Mathf::PI * 0.5f;
                          if (i <= segments)
                              return -in - radius * std::sin(static_cast<float>(segments - i) / segments * quarter);
                          return in + radius * std::sin(static_cast<float>(i - segments - 1) / segments * quarter);
                      };
                      for (int axis = 0; axis < 3; ++axis) {
                          for (float side : {-1.0f, 1.0f}) {
                              // The two axes that span the face, taken cyclically: y (1) gives z
                              // (2) and x (0).
                              const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
                              const float hs[3] = {h.x, h.y, h.z}, is[3] = {inner.x, inner.y, inner.z};
                              std::vector<std::vector<uint32_t>> grid;
                              for (int i = 0; i <= n; ++i) {
                                  std::vector<uint32_t> row;
                                  for (int j = 0; j <= n; ++j) {
                                      float p[3];
                                      p[axis] = side * hs[axis];
                                      p[ua] = coord(i, is[ua]);
                                      p[va] = coord(j, is[va]);
                                      const Vector3 pt{p[0], p[1], p[2]};
                                      // Clamping gives the inner box's nearest point. Over the
                                      // flat middle the two differ only along `axis`, so the
                                      // vertex stays on the face; near a rim they differ on more
                                      // axes and the vertex moves onto the rounding.
                                      const Vector3 core = Vector3::Min(Vector3::Max(pt, -inner), inner);
                                      Vector3 dir = (pt - core).normalized();
                                      // With no direction left to push along, the face's own
                                      // normal serves.
                                      if (dir.sqrMagnitude() == 0) {
                                          float d[3] = {0, 0, 0};
                                          d[axis] = side;
                                          dir = {d[0], d[1], d[2]};
                                      }
                                      row.push_back(b.Vertex(core + dir * radius, dir));
                                  }
                                  grid.push_back(std::move(row));
                              }
                              // When the radius is half a side, the two middle grid lines coincide
                              // and Triangle drops the cells between them.
                              for (int i = 0; i < n; ++i)
                                  for (int j = 0; j < n; ++j)
                                      b.SmoothQuad(grid[i][j], grid[i + 1][j], grid[i + 1][j + 1], grid[i][j + 1]);
                          }
                      }
                      return b.Done();
                  });
}

// The wall has normals pointing away from the axis and the caps have vertices of their own, so the
// wall looks round while the rims stay sharp.
std::shared_ptr<const Mesh> Cylinder(float radius, float height, int segments) {
    return Shared('C', {radius, height, static_cast<float>(segments)}, [&]() -> std::shared_ptr<const Mesh> {
        segments = std::max(3, segments);
        Builder b("Cylinder");
        const float hy = height * 0.5f;
        std::vector<uint32_t> bottom, top;
        // The seam is stored twice, at angle 0 and at a full turn, so s + 1 is a valid index for
        // the last side.
        for (int s = 0; s <= segments; ++s) {
            const float th = static_cast<float>(s) / segments * kTau;
            const Vector3 n{std::cos(th), 0, std::sin(th)};
            bottom.push_back(b.Vertex(n * radius + Vector3{0, -hy, 0}, n));
            top.push_back(b.Vertex(n * radius + Vector3{0, hy, 0}, n));
        }
        for (int s = 0; s < segments; ++s) b.SmoothQuad(bottom[s], bottom[s + 1], top[s + 1], top[s]);
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 n{0, side, 0};
            const uint32_t c = b.Vertex({0, side * hy, 0}, n);
            std::vector<uint32_t> rim;
            for (int s = 0; s <= segments; ++s) {
                const float th = static_cast<float>(s) / segments * kTau;
                rim.push_back(b.Vertex({std::cos(th) * radius, side * hy, std::sin(th) * radius}, n));
            }
            // Each cap is a fan from its centre; the same order serves both, since Triangle turns
            // the one that faces the wrong way.
            for (int s = 0; s < segments; ++s) b.Triangle(c, rim[s], rim[s + 1], n);
        }
        return b.Done();
    });
}

std::shared_ptr<const Mesh> Sphere(float radius, int segments) {
    return Shared('S', {radius, static_cast<float>(segments)}, [&]() -> std::shared_ptr<const Mesh> {
        Builder b("Sphere");
        // Without a stretch RoundBody makes a single equator row, so there is no straight middle.
        RoundBody(b, radius, 0, std::max(4, segments));
        return b.Done();
    });
}

std::shared_ptr<const Mesh> Capsule(float radius, float height, int segments) {
    return Shared('P', {radius, height, static_cast<float>(segments)}, [&]() -> std::shared_ptr<const Mesh> {
        Builder b("Capsule");
        // The caps take one radius at each end, and the rest is straight. Radius 0.5 and height 2
        // give a stretch of 0.5, so the top is at 0.5 + 0.5 = 1. A height below the diameter gives
        // a plain sphere, taller than asked.
        RoundBody(b, radius, std::fmax(0.0f, height * 0.5f - radius), std::max(4, segments));
        return b.Done();
    });
}

std::shared_ptr<const Mesh> Arrow(float length, float width, float depth) {
    return Shared('A', {length, width, depth}, [&]() -> std::shared_ptr<const Mesh> {
        Builder b("Arrow");
        const float hl = length * 0.5f, hw = width * 0.5f;
        // With length 1 and width 0.6 the shaft runs from y = -0.5 to 0.05 and is 0.24 wide; the
        // head goes on to 0.5.
        const float headStart = hl - length * 0.45f;  // the head takes 45 % of the length
        const float shaft = hw * 0.4f;
        // Shaft and head are extruded separately, each around a point inside it (the middle of the
        // rectangle, the centroid of the triangle), as Extrude needs. They are two closed bodies
        // that touch at headStart.
        b.Extrude({{-shaft, -hl}, {shaft, -hl}, {shaft, headStart}, {-shaft, headStart}}, {0, (headStart - hl) * 0.5f},
                  depth);
        b.Extrude({{-hw, headStart}, {hw, headStart}, {0, hl}}, {0, (2 * headStart + hl) / 3}, depth);
        return b.Done();
    });
}

std::shared_ptr<const Mesh> Star(int points, float outerRadius, float innerRadius, float depth) {
    return Shared(
        '*', {static_cast<float>(points), outerRadius, innerRadius, depth}, [&]() -> std::shared_ptr<const Mesh> {
            points = std::max(3, points);
            Builder b("Star");
            std::vector<Vector2> outline;
            // Tips and notches alternate, even steps on the outer radius and odd ones on the
            // inner. Five points give ten outline points, 36 degrees apart.
            for (int i = 0; i < points * 2; ++i) {
                const float th = kTau / 4 + static_cast<float>(i) / (points * 2) * kTau;  // first tip straight up
                const float r = i % 2 == 0 ? outerRadius : innerRadius;
                outline.push_back({std::cos(th) * r, std::sin(th) * r});
            }
            b.Extrude(outline, {0, 0}, depth);
            return b.Done();
        });
}

std::shared_ptr<const Mesh> Quad(float width, float height) {
    return Shared('Q', {width, height}, [&]() -> std::shared_ptr<const Mesh> {
        Builder b("Quad");
        const float hx = width * 0.5f, hy = height * 0.5f;
        // Has triangles on the -z side only, with nothing facing +z.
        b.FlatQuad({-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}, {0, 0, -1});
        return b.Done();
    });
}

std::shared_ptr<const Mesh> Ring(float radius, float width, int segments) {
    return Shared('O', {radius, width, static_cast<float>(segments)}, [&]() -> std::shared_ptr<const Mesh> {
        Builder b("Ring");
        // A width beyond the radius gives an inner radius of 0 and so a full disc. The inner
        // corners of each quad then coincide, and Triangle drops the empty half.
        const float inner = std::max(0.0f, radius - width);
        const int n = std::max(3, segments);
        // i = n is a full turn, so the last quad ends where the first began, up to rounding.
        auto at = [&](float r, int i) {
            const float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
            return Vector3{r * std::cos(a), r * std::sin(a), 0};
        };
        for (int i = 0; i < n; ++i)
            b.FlatQuad(at(inner, i), at(radius, i), at(radius, i + 1), at(inner, i + 1), {0, 0, -1});
        return b.Done();
    });
}

}  // namespace Primitives
