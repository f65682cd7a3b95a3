#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gl/GlMatrix.hpp"
#include "platform/gl/GlQuadBatch.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"

// Geometry the renderer uploads once and keeps while frames use it. `key` identifies
// the contents (equal keys are the same triangles).
struct GlMeshSource {
    uint64_t key = 0;
    std::span<const Vector3> positions;
    std::span<const uint32_t> indices;  // triangles
};

// Everything one frame draws, in GPU terms: what the render and UI data resolve to.
struct GlFrame {
    struct DirectionalLight {
        Vector3 direction{0, -1, 0};  // the way the light travels
        Color colour = Color::White();
        float intensity = 0;
    };
    struct MeshDraw {
        GlMeshSource mesh;
        GlMatrix model;
        Color colour = Color::White();
        Color fillColour{0.91f, 0.28f, 0.23f, 1.0f};  // the impatience colour
        float fill = 0;                               // share of the mesh's height filled from its lowest point
        float value = 0.4f;                           // 0.4 is the colour as authored; lower darkens, higher lightens
        float emission = 0;
        float selfLight = 0;  // light of its own, added to the scene's (figures that must read whatever the lights)
        float gradientTop = 0, gradientBottom = 0, gradientSlider = 0;  // world heights, darkening amount
        float fogThickness = -1;                                        // >= 0: an unlit fog volume
    };
    // Text in a plane: `model` maps em units (x right, y up) into world or canvas space;
    // `pivot` is the point of the text block at the model's origin (0..1 on each axis).
    struct Text {
        std::string text;
        GlMatrix model;
        Color colour = Color::White();
        Vector2 pivot{0.5f, 0.5f};
        float alignment = 0.5f;  // 0 left, 0.5 centred, 1 right within the block
        float wrapWidth = 0;     // em units; 0 never wraps
    };
    struct Shape {
        GlQuadBatch::Corners corners;  // bottom left, bottom right, top right, top left
        GlQuadBatch::Kind kind = GlQuadBatch::Kind::Plain;
        float width = 0, height = 0, radius = 0;  // in the corners' units
        float fill = 1;
        Color colour = Color::White();
    };
    // Overlays keep their order: later items draw over earlier ones.
    struct Overlay {
        enum class Kind { Shape, Text } kind = Kind::Shape;
        Shape shape;
        Text text;
    };

    int width = 0, height = 0;  // output framebuffer pixels
    Color background{0.1f, 0.12f, 0.16f, 1.0f};
    GlMatrix view;
    GlMatrix projection;

    std::array<DirectionalLight, 2> lights;  // key and fill
    Color skyAmbient{0.42f, 0.45f, 0.52f, 1.0f};
    Color groundAmbient{0.22f, 0.2f, 0.22f, 1.0f};
    Color fogColour{0.1f, 0.12f, 0.16f, 1.0f};
    float fogStart = 40, fogEnd = 120, fogStrength = 0;  // view depth in world units
    Color bloomTint{0, 0, 0, 1};                         // colour times intensity; black turns it off
    float glowThreshold = 1;                             // lit colour above this glows too

    std::vector<MeshDraw> meshes;
    std::vector<Text> labels;       // in world space, depth-tested
    std::vector<Overlay> worldUi;   // world-space canvases, over the scene
    std::vector<Overlay> screenUi;  // in pixels, origin bottom left, on top of everything
};
