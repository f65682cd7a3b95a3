#include "platform/gl/GlMeshBuffer.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gl/GlInstance.hpp"

GlMeshBuffer::GlMeshBuffer(const GlMeshSource& source) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vertices);
    glGenBuffers(1, &_indices);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    for (GLuint loc = 1; loc <= 8; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }

    // Indices that point past the vertices would read outside the buffer on some drivers.
    std::vector<uint32_t> safe;
    safe.reserve(source.indices.size() - source.indices.size() % 3);
    for (size_t i = 0; i + 2 < source.indices.size(); i += 3) {
        if (source.indices[i] >= source.positions.size() || source.indices[i + 1] >= source.positions.size() ||
            source.indices[i + 2] >= source.positions.size())
            continue;
        safe.insert(safe.end(), {source.indices[i], source.indices[i + 1], source.indices[i + 2]});
    }
    _indexCount = static_cast<GLsizei>(safe.size());

    float lo = 0, hi = 0;
    if (!source.positions.empty()) {
        auto [mn, mx] = std::minmax_element(source.positions.begin(), source.positions.end(),
                                            [](Vector3 a, Vector3 b) { return a.y < b.y; });
        lo = mn->y;
        hi = mx->y;
    }
    _lowestY = lo;
    _inverseHeight = hi - lo > 1e-6f ? 1.0f / (hi - lo) : 1.0f;

    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(source.positions.size() * sizeof(Vector3)),
                 source.positions.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(safe.size() * sizeof(uint32_t)), safe.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

GlMeshBuffer::~GlMeshBuffer() {
    glDeleteBuffers(1, &_indices);
    glDeleteBuffers(1, &_vertices);
    glDeleteVertexArrays(1, &_vao);
}

void GlMeshBuffer::DrawInstances(GLuint instanceBuffer, size_t offset, int count) const {
    if (_indexCount == 0 || count <= 0) return;
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Without base-instance drawing (GLES 3), each batch points the attributes at its own slice.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(1 + column, 4, GL_FLOAT, GL_FALSE, sizeof(GlInstance),
                              reinterpret_cast<void*>(offset + offsetof(GlInstance, model) + column * 16));
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(GlInstance),
                          reinterpret_cast<void*>(offset + offsetof(GlInstance, colour)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(GlInstance),
                          reinterpret_cast<void*>(offset + offsetof(GlInstance, fillColour)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(GlInstance),
                          reinterpret_cast<void*>(offset + offsetof(GlInstance, params)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(GlInstance),
                          reinterpret_cast<void*>(offset + offsetof(GlInstance, shade)));
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
}
