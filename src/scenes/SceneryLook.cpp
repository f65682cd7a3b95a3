#include "scenes/SceneryLook.hpp"

#include <memory>
#include <string>

#include "building/Global_Functions.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PostProcessVolume.hpp"
#include "platform/render/Primitives.hpp"
#include "scenes/LevelPaint.hpp"
#include "scenes/Piece.hpp"

namespace SceneryLook {

void Atmosphere(GameObject& manager, const BuildingDescription& d) {
    const LevelDescription::Palette& p = d.level.palette;
    auto* volume = manager.AddComponent<PostProcessVolume>();
    volume->bloom = std::make_shared<Bloom>();
    volume->bloom->tint = p.bloom;
    volume->bloom->intensity = 0.9f;
    volume->bloom->threshold = 0.9f;

    // The top fog melts the sky above the roof into the background.
    const float roof = static_cast<float>(d.storeys * Global_Functions::StoreyHeight);
    auto fog = std::make_shared<Material>("Fog", "Fog");
    fog->SetColor("_Colour", Color::MixOpaque(p.background, p.fog, 0.5f));
    fog->SetFloat("_Thickness", 1.4f);
    GameObject* top = Engine::current().CreateGameObject("Top Fog");
    // Behind the storeys only: seen from above, a fog in front of them would veil the top
    // storey (and the final building's orbital lift rising out of it).
    top->transform().SetPosition({0, roof + 7, d.depth / 2 + 40});
    auto* r = top->AddComponent<MeshRenderer>();
    r->mesh = Primitives::Box({140, 14, 80});
    r->SetSharedMaterial(fog);
}

void Skyline(Engine& engine, const BuildingDescription& d) {
    const LevelDescription::Palette& p = d.level.palette;
    GameObject* city = engine.CreateGameObject("Skyline");
    auto near = LevelPaint::Paint("Skyline", Color::MixOpaque(p.background, p.building, 0.45f));
    auto far = LevelPaint::Paint("Skyline_Far", Color::MixOpaque(p.background, p.building, 0.25f));
    auto lit = LevelPaint::Paint("Skyline_Window", Color::MixOpaque(p.building, Color(1.0f, 0.85f, 0.55f, 1), 0.7f), 0.5f);
    const float roof = static_cast<float>(d.storeys * Global_Functions::StoreyHeight);
    // A fixed pattern, so every run of a building shows the same city.
    for (int i = 0; i < 18; ++i) {
        const float x = -60.0f + static_cast<float>(i) * 7.3f;
        const float h = roof * (0.35f + 0.08f * static_cast<float>((i * 7) % 9));
        const bool back = i % 2 == 1;
        const float z = back ? 60.0f : 34.0f + static_cast<float>(i % 3) * 4;
        const float w = 4.5f + static_cast<float>(i % 4);
        Piece(*city, "Tower", Primitives::Box({w, h, 5}), back ? far : near, {x, h / 2 - 1, z});
        if (back) continue;
        for (int k = 0; k < 3; ++k)
            Piece(*city, "Tower_Window", Primitives::Box({0.7f, 0.9f, 0.05f}), lit,
                  {x - w / 4 + static_cast<float>(k) * w / 4, h * (0.35f + 0.2f * static_cast<float>((i + k) % 3)),
                   z - 2.55f});
    }
}

void Turbine(GameObject& turbine) {
    auto mast = LevelPaint::Paint("Turbine", Color(0.86f, 0.88f, 0.9f, 1));
    Piece(turbine, "Mast", Primitives::Cylinder(0.15f, 6, 8), mast, {0, 3, 0});
    GameObject* rotor = Piece(turbine, "Rotor", Primitives::Sphere(0.3f, 8), mast, {0, 6.2f, 0});
    for (int b = 0; b < 3; ++b)
        Piece(*rotor, "Blade", Primitives::Box({0.25f, 2.4f, 0.06f}), mast, {0, 0, 0},
              {0, 0, static_cast<float>(b) * 120.0f});
}

void MetalDetector(GameObject& gate, Color flash) {
    auto frame = LevelPaint::Paint("Metal_Detector", Color(0.55f, 0.58f, 0.62f, 1));
    Piece(gate, "Post", Primitives::Box({0.2f, 2.2f, 0.5f}), frame, {-0.6f, 1.1f, 0});
    Piece(gate, "Post", Primitives::Box({0.2f, 2.2f, 0.5f}), frame, {0.6f, 1.1f, 0});
    Piece(gate, "Beam", Primitives::Box({1.4f, 0.2f, 0.5f}), frame, {0, 2.3f, 0});
    auto lamp = LevelPaint::Paint("Metal_Detector_Lamp", Color::MixOpaque(flash, Color::Black(), 0.5f), 0.2f);
    Piece(gate, "Lamp", Primitives::Sphere(0.12f, 8), lamp, {0, 2.5f, 0});
}

}  // namespace SceneryLook
