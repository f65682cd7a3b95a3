#pragma once
#include "platform/render/RenderBackend.hpp"

// Headless runs: draws nothing, and asks for no frames.
class NullRenderBackend final : public RenderBackend {
public:
    bool wantsFrames() const override { return false; }
    void Draw(const RenderFrame&) override {}
};
