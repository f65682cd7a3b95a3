#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/render/Bloom.hpp"
#include "platform/render/TextAlignment.hpp"

class Camera;
struct Mesh;
class Material;

// What one frame draws, gathered by the RenderWorld for a backend. Pointers
// are valid only during RenderBackend::Draw.
struct RenderFrame {
    struct MeshItem {
        const Mesh* mesh;
        const Material* material;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        int layer;
    };
    struct LabelItem {
        std::string text;
        Color color;
        float fontSize;
        TextAlignment alignment;
        Color outline;  // clear: none
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        int layer;
    };
    struct LightItem {
        Vector3 direction;  // the way the light shines
        Color color;
        float intensity;
    };

    const Camera* camera = nullptr;  // the main camera, or null (nothing to see)
    Color background = Color::Black();
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<MeshItem> meshes;  // in creation order
    std::vector<LabelItem> labels;
    std::vector<LightItem> lights;
    std::optional<Bloom> bloom;
};
