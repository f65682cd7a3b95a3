#pragma once

struct RenderFrame;

// Draws what the RenderWorld gathered (OpenGL / WebGL backends, or nothing).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // A backend that draws nothing says so, and the world skips gathering.
    virtual bool wantsFrames() const { return true; }
    virtual void Draw(const RenderFrame& frame) = 0;
};
