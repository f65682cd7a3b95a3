#pragma once
#include "platform/gl/GlApi.hpp"
#include "platform/gl/GlFrame.hpp"

// One mesh on the GPU, uploaded once (meshes are keyed by their contents): its vertex and index buffers, and a vertex
// array that also takes per-instance attributes from the renderer's instance buffer.
class GlMeshBuffer {
public:
    explicit GlMeshBuffer(const GlMeshSource& source);
    ~GlMeshBuffer();
    GlMeshBuffer(const GlMeshBuffer&) = delete;
    GlMeshBuffer& operator=(const GlMeshBuffer&) = delete;

    // Draws `count` instances whose attributes start at byte `offset` of `instanceBuffer`.
    void DrawInstances(GLuint instanceBuffer, size_t offset, int count) const;

    float lowestY() const { return _lowestY; }
    float inverseHeight() const { return _inverseHeight; }
    // +1 when the mesh is closed and its triangles wind counter-clockwise (right-handed)
    // seen from outside, -1 when closed and wound the other way, 0 when open.
    int outwardWinding() const { return _outwardWinding; }
    // Farthest vertex from the mesh's origin.
    float radius() const { return _radius; }
    int64_t lastUsedFrame = 0;

private:
    GLuint _vao = 0, _vertices = 0, _indices = 0;
    GLsizei _indexCount = 0;
    float _lowestY = 0, _inverseHeight = 1;
    int _outwardWinding = 0;
    float _radius = 0;
};
