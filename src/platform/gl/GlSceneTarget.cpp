/*
 * Manages the framebuffers behind the scene pass and picks between two setups. With multisampling,
 * Begin binds a framebuffer of renderbuffers and End blits its two colour attachments into
 * textures; without it, Begin binds the textures' own framebuffer and End has nothing to do.
 * _samples records which setup is live, and Allocate decides it each time the size changes. The
 * textures hold a finished image only after End.
 */
#include "platform/gl/GlSceneTarget.hpp"

#include <algorithm>

namespace {
// The order is shared by the whole class and by the shaders' output locations: 0 is colour, 1 is
// glow.
const GLenum kBothAttachments[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};

// Allocates storage without contents and leaves the texture bound. The minifying filter has to be
// set because GL's default expects mipmaps, and a texture without them would be incomplete. Linear
// filtering also lets the scene stretch smoothly, and clamping keeps samples past an edge from
// wrapping to the far side.
GLuint MakeTexture(int width, int height) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}
}  // namespace

void GlSceneTarget::Begin(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The stored size starts at 0 and the requested one is at least 1, so the first call always
    // allocates.
    if (width != _width || height != _height) Allocate(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _samples > 0 ? _msaaFbo : _resolveFbo);
    glDrawBuffers(2, kBothAttachments);
    glViewport(0, 0, _width, _height);
}

void GlSceneTarget::End() {
    if (_samples == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
    // Blit resolves one attachment at a time: pick the read buffer and a matching draw buffer.
    for (int i = 0; i < 2; ++i) {
        // A blit writes to every enabled draw buffer, so the other slot is switched off; otherwise
        // the glow would overwrite the colour. Attachment i stays in slot i because OpenGL ES
        // accepts it nowhere else.
        GLenum draw[2] = {GL_NONE, GL_NONE};
        draw[i] = kBothAttachments[i];
        glReadBuffer(kBothAttachments[i]);
        glDrawBuffers(2, draw);
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // The loop ends with only the glow selected, so both selections are put back.
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glDrawBuffers(2, kBothAttachments);
}

void GlSceneTarget::Allocate(int width, int height) {
    // Comes before the new size is stored, since Release resets the size to 0.
    Release();
    _width = width;
    _height = height;

    glGenFramebuffers(1, &_resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
    for (int i = 0; i < 2; ++i) {
        _resolveTextures[i] = MakeTexture(width, height);
        glFramebufferTexture2D(GL_FRAMEBUFFER, kBothAttachments[i], GL_TEXTURE_2D, _resolveTextures[i], 0);
    }

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 samples where the driver allows 4 gives 4; a result of 0 skips the multisampled
    // setup.
    _samples = std::min(_requestedSamples, static_cast<int>(maxSamples));
    if (_samples > 0) {
        glGenFramebuffers(1, &_msaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _msaaFbo);
        glGenRenderbuffers(3, _msaaBuffers);
        for (int i = 0; i < 3; ++i) {
            glBindRenderbuffer(GL_RENDERBUFFER, _msaaBuffers[i]);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, i < 2 ? GL_RGBA8 : GL_DEPTH_COMPONENT24, width,
                                             height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, i < 2 ? kBothAttachments[i] : GL_DEPTH_ATTACHMENT,
                                      GL_RENDERBUFFER, _msaaBuffers[i]);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Some drivers refuse multisampled MRT: draw without it rather than not at all.
            glDeleteFramebuffers(1, &_msaaFbo);
            glDeleteRenderbuffers(3, _msaaBuffers);
            _msaaFbo = 0;
            _samples = 0;
        }
    }
    // Reached with multisampling not wanted or just refused. Drawing then goes straight into the
    // textures, so their framebuffer needs a depth buffer of its own.
    if (_samples == 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
        glGenRenderbuffers(1, &_resolveDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, _resolveDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _resolveDepth);
    }
}

// Run both by the destructor and before each reallocation. The first name stands for its whole
// array, as each array is generated in one call. Zeroing the names makes a second call harmless,
// and the zero size makes the next Begin allocate again.
void GlSceneTarget::Release() {
    if (_msaaFbo) glDeleteFramebuffers(1, &_msaaFbo);
    if (_msaaBuffers[0]) glDeleteRenderbuffers(3, _msaaBuffers);
    if (_resolveFbo) glDeleteFramebuffers(1, &_resolveFbo);
    if (_resolveTextures[0]) glDeleteTextures(2, _resolveTextures);
    if (_resolveDepth) glDeleteRenderbuffers(1, &_resolveDepth);
    _msaaFbo = _resolveFbo = _resolveDepth = 0;
    _msaaBuffers[0] = _msaaBuffers[1] = _msaaBuffers[2] = 0;
    _resolveTextures[0] = _resolveTextures[1] = 0;
    _width = _height = 0;
}
