#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gl/GlBloom.hpp"
#include "platform/gl/GlFontAtlas.hpp"
#include "platform/gl/GlFrame.hpp"
#include "platform/gl/GlInstance.hpp"
#include "platform/gl/GlMeshBuffer.hpp"
#include "platform/gl/GlPassClock.hpp"
#include "platform/gl/GlProgram.hpp"
#include "platform/gl/GlQuadBatch.hpp"
#include "platform/gl/GlSceneTarget.hpp"

// Draws a GlFrame with the current GL context: the lit scene (opaque meshes instanced per
// mesh, then see-through meshes back to front, then 3D labels and world canvases) into a
// multisampled target, possibly smaller than the output, bloom over it while it is stretched
// to the output, then screen-space UI on top at the output's own resolution.
class GlRenderer {
public:
    struct Options {
        GlslDialect dialect = NativeGlslDialect();
        std::string fontPath;
        int samples = 4;
        // The scene's size as a fraction of the output's, in (0, 1]; 0 picks one for the driver.
        float renderScale = 0;
    };
    // Throws std::runtime_error when a shader does not build or the font cannot be loaded.
    explicit GlRenderer(const Options& options);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws into framebuffer `outputFbo` (0 is the window) at frame.width x frame.height.
    void Draw(const GlFrame& frame, GLuint outputFbo = 0);

    // The scene scale for a driver by its GL_RENDERER name: software rasterisers pay for
    // every pixel on the CPU, so they draw the scene smaller; GPUs draw it at full size.
    static float DriverRenderScale(std::string_view rendererName);

    float renderScale() const { return _renderScale; }
    GlFontAtlas& font() { return _font; }
    size_t meshesOnGpu() const { return _meshes.size(); }
    int lastDrawCalls() const { return _drawCalls; }
    // The render benchmark switches it on to read each pass's time.
    GlPassClock& passClock() { return _clock; }

private:
    GlMeshBuffer& MeshFor(const GlMeshSource& source);
    void DrawMeshes(const GlFrame& frame, const GlMatrix& viewProjection);
    // +1 (counter-clockwise) or -1 (clockwise) as the front winding on screen when the copies
    // order[begin, end) of `mesh` may be drawn with back faces culled; 0 when they may not.
    static int FrontWinding(const GlFrame& frame, const GlMeshBuffer& mesh, const std::vector<size_t>& order,
                            size_t begin, size_t end, float nearDepth);
    void DrawTexts(const std::vector<GlFrame::Text>& texts, GlMatrix space);
    void AddText(const GlFrame::Text& text);
    void DrawOverlays(const std::vector<GlFrame::Overlay>& overlays, const GlMatrix& viewProjection);
    void EvictUnused();

    GlProgram _lit;
    GlProgram _quad;
    GlSceneTarget _target;
    GlBloom _bloom;
    GlFontAtlas _font;
    GlQuadBatch _quads;
    GLuint _instanceBuffer = 0;
    std::vector<GlInstance> _instances;
    std::unordered_map<uint64_t, std::unique_ptr<GlMeshBuffer>> _meshes;
    GlPassClock _clock;
    float _renderScale = 1;
    int64_t _frame = 0;
    int _drawCalls = 0;
};
