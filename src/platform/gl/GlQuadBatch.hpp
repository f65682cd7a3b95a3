#pragma once
#include <array>
#include <vector>

#include "platform/gl/GlApi.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Vector3.hpp"

// Streams UI shapes and glyph quads to the GPU in one buffer per flush.
class GlQuadBatch {
public:
    // What the quad shader draws in a quad.
    enum class Kind { Plain = 0, Glyph = 1, RoundedRect = 2, Circle = 3, Star = 4 };
    // Corners in order bottom-left, bottom-right, top-right, top-left.
    using Corners = std::array<Vector3, 4>;

    GlQuadBatch();
    ~GlQuadBatch();
    GlQuadBatch(const GlQuadBatch&) = delete;
    GlQuadBatch& operator=(const GlQuadBatch&) = delete;

    // (u0, v0) is the atlas texel at the bottom left, (u1, v1) at the top right.
    void AddGlyph(const Corners& corners, float u0, float v0, float u1, float v1, Color colour);
    // `width`, `height` and `radius` in the corners' units; `fill` is the share drawn from the left.
    void AddShape(const Corners& corners, Kind kind, float width, float height, float radius, float fill, Color colour);
    // Draws what was added with the bound program and textures, then empties the batch.
    void Flush();
    bool empty() const { return _vertices.empty(); }

private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a, lx, ly, kind, width, height, radius;
    };
    void Add(const Corners& c, const float (&uv)[4][2], Color k, float kind, float width, float height, float radius);

    std::vector<Vertex> _vertices;
    GLuint _vao = 0, _vbo = 0;
};
