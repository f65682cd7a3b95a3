#include "scenes/SceneryLook.hpp"

#include <memory>
#include <string>

#include "building/Global_Functions.hpp"
#include "level/Janitor_Positioner.hpp"
#include "level/Metal_Detector.hpp"
#include "level/Wind_Speed.hpp"
#include "menu/Colours_Assigner.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PostProcessVolume.hpp"
#include "platform/render/Primitives.hpp"
#include "scenes/Piece.hpp"

namespace {
// A fog volume is one unit high, so the assigner's vertical scale is its height in units;
// it thickens towards its top, hence the bottom fog is turned over to thicken downwards.
GameObject* FogVolume(const std::string& name, const LevelPaint& paint, float z, bool downwards) {
    GameObject* fog = Engine::current().CreateGameObject(name);
    Piece(*fog, name + " Volume", Primitives::Box({140, 1, 80}), paint.fog, {0, downwards ? -0.5f : 0.5f, z},
          {0, 0, downwards ? 180.0f : 0});
    fog->SetActive(false);  // until the scene's assigner places it
    return fog;
}
}  // namespace

namespace SceneryLook {

void Atmosphere(GameObject& manager, Colours_Assigner& colours, const LevelPaint& paint, const BuildingDescription& d) {
    auto* volume = manager.AddComponent<PostProcessVolume>();
    volume->bloom = std::make_shared<Bloom>();
    volume->bloom->intensity = 0.9f;
    volume->bloom->threshold = 0.9f;
    // The top fog melts the sky above the roof into the background; the bottom fog
    // hides storeys below the play range where a palette asks for it. Both stand behind
    // the storeys only: seen from above, a fog in front of them would veil the top storey
    // (and the final building's orbital lift rising out of it).
    const float behind = d.depth / 2 + 40;
    colours._fogObjects = {FogVolume("Top Fog", paint, behind, false), FogVolume("Bottom Fog", paint, behind, true)};
}

void Ground(Engine& engine, const BuildingDescription& d, const LevelPaint& paint) {
    GameObject* ground = engine.CreateGameObject("Ground");
    auto* r = ground->AddComponent<MeshRenderer>();
    r->mesh = Primitives::Box({d.width * 2, 1, 16});
    r->SetSharedMaterial(paint.ground);
    ground->transform().SetPosition({0, -0.5f, 0});
}

void Skyline(Engine& engine, const BuildingDescription& d, const LevelPaint& paint) {
    GameObject* city = engine.CreateGameObject("Skyline");
    const float roof = static_cast<float>(d.storeys * Global_Functions::StoreyHeight);
    // A fixed pattern, so every run of a building shows the same city.
    for (int i = 0; i < 18; ++i) {
        const float x = -60.0f + static_cast<float>(i) * 7.3f;
        const float h = roof * (0.35f + 0.08f * static_cast<float>((i * 7) % 9));
        const bool back = i % 2 == 1;
        const float z = back ? 60.0f : 34.0f + static_cast<float>(i % 3) * 4;
        const float w = 4.5f + static_cast<float>(i % 4);
        Piece(*city, "Tower", Primitives::Box({w, h, 5}), back ? paint.skylineFar : paint.skyline, {x, h / 2 - 1, z});
        if (back) continue;
        for (int k = 0; k < 3; ++k)
            Piece(*city, "Tower_Window", Primitives::Box({0.7f, 0.9f, 0.05f}), paint.emissive,
                  {x - w / 4 + static_cast<float>(k) * w / 4, h * (0.35f + 0.2f * static_cast<float>((i + k) % 3)),
                   z - 2.55f});
    }
}

void Turbine(GameObject& turbine, float degreesPerSecond) {
    auto metal = LevelPaint::Paint("Turbine", Color(0.86f, 0.88f, 0.9f, 1));
    Piece(turbine, "Mast", Primitives::Cylinder(0.12f, 2.5f, 8), metal, {0, 1.25f, 0});
    GameObject* rotor = Engine::current().CreateGameObject("Rotor", &turbine.transform());
    rotor->transform().SetLocalPosition({0, 3.6f, 0});
    Piece(*rotor, "Hub", Primitives::Cylinder(0.1f, 2.4f, 8), metal, {});
    // Three upright blades round the mast, each on a pair of arms: they sweep past the
    // camera as the rotor turns.
    for (int b = 0; b < 3; ++b) {
        GameObject* arm = Engine::current().CreateGameObject("Arm", &rotor->transform());
        arm->transform().SetLocalEulerAngles({0, static_cast<float>(b) * 120.0f, 0});
        Piece(*arm, "Blade", Primitives::Box({0.08f, 2.2f, 0.45f}), metal, {0.9f, 0, 0});
        for (float y : {-0.8f, 0.8f}) Piece(*arm, "Strut", Primitives::Box({0.9f, 0.05f, 0.05f}), metal, {0.45f, y, 0});
    }
    auto* spin = turbine.AddComponent<Wind_Speed>();
    spin->_triblade = rotor;
    spin->_rotationSpeed = degreesPerSecond;
}

void MetalDetector(GameObject& gate, const std::string& litColour) {
    auto frame = LevelPaint::Paint("Metal_Detector", Color(0.55f, 0.58f, 0.62f, 1));
    Piece(gate, "Post", Primitives::Box({0.2f, 2.2f, 0.5f}), frame, {-0.6f, 1.1f, 0});
    Piece(gate, "Post", Primitives::Box({0.2f, 2.2f, 0.5f}), frame, {0.6f, 1.1f, 0});
    Piece(gate, "Beam", Primitives::Box({1.4f, 0.2f, 0.5f}), frame, {0, 2.3f, 0});
    auto lamp = LevelPaint::Paint("Metal_Detector_Lamp", Color(0.3f, 0.3f, 0.32f, 1), 0.2f);
    GameObject* light = Piece(gate, "Lamp", Primitives::Sphere(0.14f, 8), lamp, {0, 2.52f, 0});
    // The walk-through space between the posts.
    auto* passage = gate.AddComponent<BoxCollider>();
    passage->isTrigger = true;
    passage->size = {1.0f, 2.0f, 0.6f};
    passage->center = {0, 1.0f, 0};
    auto* detector = gate.AddComponent<Metal_Detector>();
    detector->_light = light;
    detector->_litColour = litColour;
}

Janitor_Positioner* JanitorRow(GameObject& holder, const std::vector<Vector3>& spots) {
    auto overalls = LevelPaint::Paint("Janitor", Color(0.25f, 0.42f, 0.62f, 1));
    auto skin = LevelPaint::Paint("Janitor_Skin", Color(0.93f, 0.76f, 0.62f, 1));
    auto cap = LevelPaint::Paint("Janitor_Cap", Color(0.9f, 0.55f, 0.15f, 1));
    auto broom = LevelPaint::Paint("Janitor_Broom", Color(0.55f, 0.38f, 0.22f, 1));
    auto* positioner = holder.AddComponent<Janitor_Positioner>();
    for (size_t k = 0; k < spots.size(); ++k) {
        GameObject* janitor =
            Engine::current().CreateGameObject("Janitor " + std::to_string(k + 1), &holder.transform());
        janitor->transform().SetPosition(spots[k]);
        Piece(*janitor, "Body", Primitives::Capsule(0.3f, 1.5f), overalls, {0, 0.75f, 0});
        Piece(*janitor, "Head", Primitives::Sphere(0.22f, 10), skin, {0, 1.7f, 0});
        Piece(*janitor, "Cap", Primitives::Cylinder(0.24f, 0.12f, 10), cap, {0, 1.88f, 0});
        Piece(*janitor, "Broom_Handle", Primitives::Cylinder(0.04f, 1.7f, 6), broom, {0.42f, 0.95f, -0.1f}, {0, 0, 12});
        Piece(*janitor, "Broom_Head", Primitives::Box({0.5f, 0.14f, 0.2f}), broom, {0.6f, 0.08f, -0.1f});
        positioner->Janitors.emplace_back(janitor);
    }
    return positioner;
}

}  // namespace SceneryLook
