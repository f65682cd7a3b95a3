/*
 * Collects quads on the CPU as plain triangles and draws them in one call. Glyphs and shapes share
 * one vertex format, whose kind tells the shader what to draw, so they can mix in a batch and keep
 * the order in which they were added. Flush uses whatever program and textures are bound, so the
 * caller must flush before changing them.
 */
#include "platform/gl/GlQuadBatch.hpp"

#include <cstddef>

GlQuadBatch::GlQuadBatch() {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Ties each attribute to _vbo within the vertex array, so Flush only has to refill the buffer.
    auto attribute = [](GLuint loc, GLint n, size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, x));
    attribute(1, 2, offsetof(Vertex, u));
    attribute(2, 4, offsetof(Vertex, r));
    attribute(3, 2, offsetof(Vertex, lx));
    // Four floats from here: kind, width, height and radius.
    attribute(4, 4, offsetof(Vertex, kind));
    glBindVertexArray(0);
}

GlQuadBatch::~GlQuadBatch() {
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

void GlQuadBatch::AddGlyph(const Corners& c, float u0, float v0, float u1, float v1, Color colour) {
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    Add(c, uv, colour, static_cast<float>(Kind::Glyph), 0, 0, 0);
}

void GlQuadBatch::AddShape(const Corners& c, Kind kind, float width, float height, float radius, float fill,
                           Color colour) {
    // Shapes carry their fill in u; with the same value at all four corners it stays constant
    // across the quad.
    const float uv[4][2] = {{fill, 0}, {fill, 0}, {fill, 0}, {fill, 0}};
    Add(c, uv, colour, static_cast<float>(kind), width, height, radius);
}

void GlQuadBatch::Add(const Corners& c, const float (&uv)[4][2], Color k, float kind, float width, float height,
                      float radius) {
    // Position within the quad from 0 to 1, in the same corner order as Corners.
    static constexpr float kLocal[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {c[i].x, c[i].y,       c[i].z,       uv[i][0], uv[i][1], k.r,    k.g,   k.b,
                k.a,    kLocal[i][0], kLocal[i][1], kind,     width,    height, radius};
    // Two triangles, 0-1-2 and 0-2-3, that share the diagonal from bottom left to top right.
    _vertices.insert(_vertices.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

void GlQuadBatch::Flush() {
    if (_vertices.empty()) return;
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Gives the buffer new storage each time, so draws already queued keep the data they were
    // issued with.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
    _vertices.clear();
}
