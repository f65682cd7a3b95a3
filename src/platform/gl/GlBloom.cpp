/*
 * Turns the glow buffer into a soft halo and combines it with the scene in up to three full-screen
 * draws. Composite drives it all: the glow is shrunk into the first quarter-size target, blurred
 * into the second, then tinted and laid over the scene in the output. With a black tint the first
 * two draws are skipped and a black texture takes the halo's place. The targets are remade when
 * the scene size changes while bloom is on.
 */
#include "platform/gl/GlBloom.hpp"

#include <algorithm>

namespace {
// Leaves the new texture and framebuffer bound. The filters are set because GL's default minifying
// filter expects mipmaps, which this texture lacks; clamping keeps a blur at one border from
// picking up the opposite one.
GLuint MakeTarget(int w, int h, GLuint& fbo) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t, 0);
    return t;
}
}  // namespace

GlBloom::GlBloom(GlslDialect dialect)
    : _downsample(GlShaderSources::BloomDownsample(), dialect),
      _blur(GlShaderSources::BloomBlur(), dialect),
      _composite(GlShaderSources::Composite(), dialect) {
    // The core profile refuses to draw without a bound vertex array, even when no vertex
    // attributes are read.
    glGenVertexArrays(1, &_emptyVao);
    const unsigned char black[4] = {0, 0, 0, 255};
    glGenTextures(1, &_black);
    glBindTexture(GL_TEXTURE_2D, _black);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, black);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlBloom::~GlBloom() {
    // A zero size frees the targets and makes no new ones.
    Resize(0, 0);
    glDeleteTextures(1, &_black);
    glDeleteVertexArrays(1, &_emptyVao);
}

// Both targets are made and freed together, so testing the first of each pair is enough. 1920 x
// 1080 gives 480 x 270, and a side under 4 pixels still gets 1.
void GlBloom::Resize(int width, int height) {
    if (_fbos[0]) glDeleteFramebuffers(2, _fbos);
    if (_textures[0]) glDeleteTextures(2, _textures);
    _fbos[0] = _fbos[1] = 0;
    _textures[0] = _textures[1] = 0;
    _width = width;
    _height = height;
    if (width <= 0 || height <= 0) return;
    for (int i = 0; i < 2; ++i) _textures[i] = MakeTarget(std::max(width / 4, 1), std::max(height / 4, 1), _fbos[i]);
}

// Composite must have bound the empty vertex array first. No buffer feeds the three vertices, so
// the vertex shader has to place them itself.
void GlBloom::Pass(GlProgram& program, GLuint source, GLuint targetFbo, int w, int h) {
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    glViewport(0, 0, w, h);
    program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glUniform1i(program.Uniform("uSource"), 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlBloom::Composite(GLuint sceneTexture, GLuint glowTexture, int width, int height, Color tint, GLuint outputFbo,
                        int outputWidth, int outputHeight, GlPassClock& clock) {
    // The full-screen draws must overwrite every pixel. These states are not restored, so later
    // drawing has to set what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_emptyVao);

    bool bloomOn = tint.r > 0 || tint.g > 0 || tint.b > 0;
    GLuint bloom = _black;
    if (bloomOn) {
        if (width != _width || height != _height) Resize(width, height);
        int qw = std::max(width / 4, 1), qh = std::max(height / 4, 1);
        // glUniform calls act on the program in use, so it is selected here, before Pass selects
        // it again.
        _downsample.Use();
        // The texel size is that of the texture being read: the full-size glow here, the
        // quarter-size one for the blur.
        glUniform2f(_downsample.Uniform("uTexel"), 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
        Pass(_downsample, glowTexture, _fbos[0], qw, qh);
        clock.Mark("bloom shrink");
        _blur.Use();
        glUniform2f(_blur.Uniform("uTexel"), 1.0f / static_cast<float>(qw), 1.0f / static_cast<float>(qh));
        // Reads the first target and writes the second, since a texture can't be sampled while it
        // is being drawn into.
        Pass(_blur, _textures[0], _fbos[1], qw, qh);
        bloom = _textures[1];
        clock.Mark("bloom blur");
    }

    glBindFramebuffer(GL_FRAMEBUFFER, outputFbo);
    glViewport(0, 0, outputWidth, outputHeight);
    _composite.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    glUniform1i(_composite.Uniform("uScene"), 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloom);
    glUniform1i(_composite.Uniform("uBloom"), 1);
    glUniform3f(_composite.Uniform("uBloomTint"), tint.r, tint.g, tint.b);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Later code that binds a texture without choosing a unit then gets unit 0.
    glActiveTexture(GL_TEXTURE0);
    clock.Mark("composite");
}
