/*
 * Uploads one mesh and measures, on the CPU, its height range, its radius and which way a closed
 * surface winds. The constructor first filters the triangles, then uses that same list for the
 * closed test, the volume and the upload, so the measurements describe exactly what is drawn. The
 * vertex array keeps the position and index bindings from then on, while DrawInstances points the
 * instance attributes at a new slice before each draw.
 */
#include "platform/gl/GlMeshBuffer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <unordered_set>
#include <vector>

#include "platform/gl/GlInstance.hpp"

namespace {

// Welds corners closer than `tolerance` (on every axis): builders that close a ring or a pole
// land on the same point only to rounding.
std::vector<uint32_t> WeldedCorners(std::span<const Vector3> positions, float tolerance) {
    using Cell = std::array<int64_t, 3>;
    // Rounds down rather than towards zero, so the cells on both sides of 0 are as wide as the
    // others; a cast alone would put -0.5 and 0.5 tolerances in one cell.
    auto cellOf = [tolerance](Vector3 p) {
        return Cell{static_cast<int64_t>(std::floor(p.x / tolerance)),
                    static_cast<int64_t>(std::floor(p.y / tolerance)),
                    static_cast<int64_t>(std::floor(p.z / tolerance))};
    };
    // Holds only corners that matched no earlier one; each later match is replaced by such a
    // corner's index.
    std::map<Cell, std::vector<uint32_t>> cells;
    std::vector<uint32_t> corner(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vector3 p = positions[i];
        const Cell c = cellOf(p);
        corner[i] = static_cast<uint32_t>(i);
        bool found = false;
        // A cell is one tolerance wide, so a point within reach lies in the same cell or a
        // neighbouring one, and these 27 cells are enough.
        for (int64_t dx = -1; dx <= 1 && !found; ++dx)
            for (int64_t dy = -1; dy <= 1 && !found; ++dy)
                for (int64_t dz = -1; dz <= 1 && !found; ++dz) {
                    auto it = cells.find({c[0] + dx, c[1] + dy, c[2] + dz});
                    if (it == cells.end()) continue;
                    for (uint32_t j : it->second) {
                        // Compares with the first corner of a group, so welding does not chain:
                        // points at 0, 0.8 and 1.6 tolerances become two corners, as the third is
                        // too far from the first.
                        const Vector3 d = positions[j] - p;
                        if (std::abs(d.x) <= tolerance && std::abs(d.y) <= tolerance && std::abs(d.z) <= tolerance) {
                            corner[i] = j;
                            found = true;
                            break;
                        }
                    }
                }
        if (!found) cells[c].push_back(static_cast<uint32_t>(i));
    }
    return corner;
}

// True when the triangles enclose a volume: with corners welded, every edge is walked once
// each way (triangles collapsed to a line or point cover nothing and are left out). Seen
// from outside, the far side of such a mesh is always hidden behind its near side.
bool ClosedSurface(std::span<const Vector3> positions, const std::vector<uint32_t>& indices, float size) {
    // A size of 0 would make the tolerance 0, and the cell lookup divides by it.
    if (indices.empty() || size <= 0) return false;
    // The tolerance follows the mesh's size: a radius of 2 gives 0.00002.
    const std::vector<uint32_t> corner = WeldedCorners(positions, size * 1e-5f);
    std::unordered_set<uint64_t> edges;  // directed, from << 32 | to
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t c[3] = {corner[indices[t]], corner[indices[t + 1]], corner[indices[t + 2]]};
        if (c[0] == c[1] || c[1] == c[2] || c[2] == c[0]) continue;
        // Meeting a directed edge a second time means two triangles walk it the same way, through
        // mixed winding or more than two faces on one edge, so no consistent outside exists.
        for (int e = 0; e < 3; ++e)
            if (!edges.insert(uint64_t{c[e]} << 32 | c[(e + 1) % 3]).second) return false;
    }
    if (edges.empty()) return false;
    // Swapping the halves reverses an edge: 3 to 7 becomes 7 to 3. An edge without its reverse
    // borders a hole.
    for (uint64_t edge : edges)
        if (!edges.contains(edge << 32 | edge >> 32)) return false;
    return true;
}

}  // namespace

GlMeshBuffer::GlMeshBuffer(const GlMeshSource& source) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vertices);
    glGenBuffers(1, &_indices);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glEnableVertexAttribArray(0);
    // Records the buffer bound to GL_ARRAY_BUFFER at this moment, so the vertices must be bound
    // first; binding another buffer there later leaves location 0 alone.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    // This binding is part of the vertex array's own state, so it must be made while _vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    // Locations 1 to 4 take the model matrix's columns and 5 to 8 the other vectors of GlInstance.
    // A divisor of 1 advances them once per instance instead of once per vertex.
    for (GLuint loc = 1; loc <= 8; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }

    // Indices that point past the vertices would read outside the buffer on some drivers.
    std::vector<uint32_t> safe;
    safe.reserve(source.indices.size() - source.indices.size() % 3);
    // A triangle with one bad index is dropped whole, which keeps the rest in groups of three; one
    // or two leftover indices at the end are ignored.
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
    // Lets a height be mapped to 0..1 as (y - lowest) * inverse: for y from -1 to 3 the inverse is
    // 0.25. A flat or empty mesh gets 1 instead of a division by almost zero.
    _inverseHeight = hi - lo > 1e-6f ? 1.0f / (hi - lo) : 1.0f;
    for (Vector3 p : source.positions) _radius = std::max(_radius, p.magnitude());

    // ClosedSurface looks corners up without a range check, so it must be given the filtered
    // indices.
    if (ClosedSurface(source.positions, safe, _radius)) {
        // Six times the enclosed volume; its sign tells whether the winding faces outwards.
        double volume = 0;
        for (size_t i = 0; i + 2 < safe.size(); i += 3) {
            const Vector3 a = source.positions[safe[i]], b = source.positions[safe[i + 1]],
                          c = source.positions[safe[i + 2]];
            // Each term is the signed volume of the tetrahedron from the origin to one triangle;
            // on a closed surface the parts outside the mesh cancel, wherever the origin lies.
            volume += static_cast<double>(Vector3::Dot(a, Vector3::Cross(b, c)));
        }
        const double size = static_cast<double>(_radius) * _radius * _radius;
        // A volume tiny beside the radius cubed, as in a sheet folded onto itself, has a sign that
        // is only rounding, so the winding stays 0.
        if (std::abs(volume) > 1e-6 * size) _outwardWinding = volume > 0 ? 1 : -1;
    }

    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(source.positions.size() * sizeof(Vector3)),
                 source.positions.data(), GL_STATIC_DRAW);
    // Fills _indices because _vao is still bound; unbinding the vertex array earlier would drop
    // that target.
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
    // The pointers below capture this buffer. A GlInstance is 32 floats, or 128 bytes, so a batch
    // that follows 10 instances has offset 1280 and its model column 2 starts at byte 1312.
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
