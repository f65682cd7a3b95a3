#pragma once
#include <cstdint>
#include <unordered_map>

#include "platform/core/Engine.hpp"
#include "platform/gl/GlFrame.hpp"
#include "platform/gl/GlRenderer.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/ui/UIDrawItem.hpp"

struct Mesh;
class Material;

// The engine's render backend on GL: turns the gathered RenderFrame and the UI's draw
// items into a GlFrame and draws it to the window's framebuffer.
//
// Material properties read: "_Colour" (else the main colour "_Color"), "_FillColour",
// "_Fill", "_Value" (0.4 when unset), "_Opacity" (scales the colour's alpha), "_Emission", "_Gradient_Top_Bound",
// "_Gradient_Bottom_Bound", "_Gradient_Slider"; a material with "_Thickness" (or the
// shader "Fog") is a fog volume, thicker towards the top of its mesh.
class GlRenderBackend final : public RenderBackend {
public:
    GlRenderBackend(Engine& engine, GlRenderer& renderer) : _engine(engine), _renderer(renderer) {}

    void Draw(const RenderFrame& frame) override;
    // The frame last drawn, for tests and screenshots.
    const GlFrame& lastFrame() const { return _frame; }

private:
    void BuildScene(const RenderFrame& frame);
    void AddUi(const UIDrawItem& item);
    uint64_t KeyOf(const Mesh& mesh);

    Engine& _engine;
    GlRenderer& _renderer;
    GlFrame _frame;
    std::unordered_map<const Mesh*, uint64_t> _keys;  // this frame's content keys
};
