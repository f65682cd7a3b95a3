#pragma once
#include "platform/gl/GlApi.hpp"
#include "platform/gl/GlPassClock.hpp"
#include "platform/gl/GlProgram.hpp"
#include "platform/math/Color.hpp"

// The soft glow around lit windows, lamps and emissive doors: the scene's glow buffer is
// shrunk to a quarter, blurred, tinted and screened over the scene.
class GlBloom {
public:
    explicit GlBloom(GlslDialect dialect);
    ~GlBloom();
    GlBloom(const GlBloom&) = delete;
    GlBloom& operator=(const GlBloom&) = delete;

    // Draws scene + bloom into `outputFbo` over its whole viewport; the scene texture (of
    // width x height) is stretched over the output with linear filtering.
    // `tint` carries the colour times the intensity; black skips the blur passes.
    void Composite(GLuint sceneTexture, GLuint glowTexture, int width, int height, Color tint, GLuint outputFbo,
                   int outputWidth, int outputHeight, GlPassClock& clock);

private:
    void Resize(int width, int height);
    void Pass(GlProgram& program, GLuint source, GLuint targetFbo, int w, int h);

    GlProgram _downsample;
    GlProgram _blur;
    GlProgram _composite;
    GLuint _emptyVao = 0;
    int _width = 0, _height = 0;
    GLuint _fbos[2] = {0, 0};  // quarter size: shrunk glow, blurred glow
    GLuint _textures[2] = {0, 0};
    GLuint _black = 0;  // stands in for the bloom when it is off
};
