#pragma once
#include "platform/gl/GlApi.hpp"

// Where the 3D scene is drawn: a colour and a glow attachment (the glow feeds the bloom)
// with depth, multisampled when the driver allows, resolved into two textures.
class GlSceneTarget {
public:
    explicit GlSceneTarget(int samples) : _requestedSamples(samples) {}
    ~GlSceneTarget() { Release(); }
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    // Binds the drawing framebuffer at this size (reallocating on a change) with both attachments on.
    void Begin(int width, int height);
    // Resolves the samples into colourTexture() and glowTexture().
    void End();

    GLuint colourTexture() const { return _resolveTextures[0]; }
    GLuint glowTexture() const { return _resolveTextures[1]; }
    int width() const { return _width; }
    int height() const { return _height; }

private:
    void Allocate(int width, int height);
    void Release();

    int _requestedSamples;
    int _samples = 0;
    int _width = 0, _height = 0;
    GLuint _msaaFbo = 0;
    GLuint _msaaBuffers[3] = {0, 0, 0};  // colour, glow, depth
    GLuint _resolveFbo = 0;
    GLuint _resolveTextures[2] = {0, 0};
    GLuint _resolveDepth = 0;  // depth when drawing straight into the textures
};
