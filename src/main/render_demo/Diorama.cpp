/*
 * Builds a still scene out of primitive shapes: a cut-away building with a lift, waiting figures,
 * a city behind and an optional HUD. Build clamps the options first, since the storey count sets
 * the building's height, the camera's framing and how the figures are shared out. Kit::Piece makes
 * the mesh objects, Figure puts a body and a head under one root, and Hud lays a canvas on top.
 * Positions and colours come from fixed formulas with no random numbers, so the same options give
 * the same layout.
 */
#include "render_demo/Diorama.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PostProcessVolume.hpp"
#include "platform/render/Primitives.hpp"
#include "platform/render/TextLabel3D.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIText.hpp"

namespace {

constexpr float kStorey = 3.0f;  // world units per storey
constexpr float kWidth = 10.0f;  // building width along x
constexpr float kDepth = 5.0f;   // floor depth along z (away from the camera)

// Takes 0xRRGGBB, with alpha passed apart: 0x3FA7A0 has red 0x3F = 63, and 63 / 255 is about 0.25.
Color Hex(unsigned rgb, float a = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

std::shared_ptr<Material> Paint(const char* name, Color c, float emission = 0) {
    auto m = std::make_shared<Material>(name);
    m->SetColor("_Colour", c);
    // Without emission the property is left unset, so the material keeps its own default.
    if (emission > 0) m->SetFloat("_Emission", emission);
    return m;
}

// Holds the engine by reference, so a Kit must not outlive it. Position and angles are relative to
// the parent when one is given.
struct Kit {
    Engine& engine;
    GameObject* Piece(const char* name, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material,
                      Vector3 position, Vector3 euler = {}, GameObject* parent = nullptr) {
        GameObject* go = engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
        go->transform().SetLocalPosition(position);
        go->transform().SetLocalEulerAngles(euler);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        // Pieces given the same pointer share one material; changing it later would recolour them
        // all.
        r->SetSharedMaterial(std::move(material));
        return go;
    }
};

// A passenger: a low-poly body that fills with the impatience colour, and a head.
void Figure(Kit& kit, Vector3 feet, Color body, float fill, float value, float yaw) {
    // The meshes and the skin are made on the first call and shared by all figures after that.
    static const auto bodyMesh = Primitives::Capsule(0.28f, 1.25f, 8);
    static const auto headMesh = Primitives::Sphere(0.22f, 8);
    static const auto skin = Paint("skin", Hex(0xF2C9A0));
    // Each body has a material of its own, because its fill and value differ from its neighbours'.
    auto material = Paint("body", body);
    material->SetFloat("_Fill", fill);
    material->SetFloat("_Value", value);
    material->SetColor("_FillColour", Hex(0xE5484D));
    GameObject* root = kit.engine.CreateGameObject("Passenger");
    root->transform().SetLocalPosition(feet);
    root->transform().SetLocalEulerAngles({0, yaw, 0});
    // Half of 1.25 lifts the body so that it stands on the root, which is at the feet.
    kit.Piece("Skin", bodyMesh, material, {0, 0.625f, 0}, {}, root);
    // With radius 0.22 the head starts at 1.26, just above the body's top at 1.25.
    kit.Piece("Head", headMesh, skin, {0, 1.48f, 0}, {}, root);
}

void Hud(Engine& engine, int figures) {
    GameObject* canvasObject = engine.CreateGameObject("HUD");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->referenceResolution = {1080, 1920};
    auto element = [&](const char* name, Vector2 anchor, Vector2 position, Vector2 size, GameObject* parent) {
        GameObject* go = engine.CreateGameObject(name, &parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(anchor, anchor);
        // The pivot equals the anchor, so a position is the inset from that corner: {36, -36} at
        // the top left means 36 right and 36 down.
        rt->SetPivot(anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return go;
    };
    GameObject* panel = element("ScorePanel", {0, 1}, {36, -36}, {420, 150}, canvasObject);
    auto* bg = panel->AddComponent<UIImage>();
    bg->shape = UIImage::Shape::RoundedRect;
    bg->cornerRadius = 36;
    bg->color = Color(0.07f, 0.09f, 0.16f, 0.72f);
    GameObject* score = element("Score", {0.5f, 0.5f}, {0, 18}, {380, 80}, panel);
    auto* scoreText = score->AddComponent<UIText>();
    scoreText->text = "12 points";
    scoreText->fontSize = 58;
    GameObject* sub = element("Waiting", {0.5f, 0.5f}, {0, -42}, {380, 50}, panel);
    auto* subText = sub->AddComponent<UIText>();
    subText->text = std::to_string(figures) + " waiting";
    subText->fontSize = 34;
    subText->color = Color(0.75f, 0.8f, 0.9f, 1);

    GameObject* stars = element("VIPs", {1, 1}, {-36, -36}, {300, 100}, canvasObject);
    for (int i = 0; i < 3; ++i) {
        // Stars start at 5, 105 and 205 and are 90 wide, so the last ends at 295 of the row's 300.
        GameObject* s = element("Star", {0, 0.5f}, {static_cast<float>(i) * 100.0f + 5, 0}, {90, 90}, stars);
        auto* img = s->AddComponent<UIImage>();
        img->shape = UIImage::Shape::Star;
        // Two stars are gold and the third is faint, as if two of three were still held.
        img->color = i < 2 ? Hex(0xFFC94A) : Color(1, 1, 1, 0.35f);
    }
    GameObject* pause = element("Pause", {1, 0}, {-36, 36}, {120, 120}, canvasObject);
    auto* circle = pause->AddComponent<UIImage>();
    circle->shape = UIImage::Shape::Circle;
    circle->color = Color(0.07f, 0.09f, 0.16f, 0.72f);
    GameObject* icon = element("Icon", {0.5f, 0.5f}, {0, 0}, {70, 70}, pause);
    auto* glyph = icon->AddComponent<UIImage>();
    glyph->shape = UIImage::Shape::Icon;
    glyph->icon = "pause";
}

}  // namespace

void Diorama::Build(Engine& engine, const Options& options) {
    Engine::BuildScope scope(engine);
    Kit kit{engine};

    const Color lift = Hex(0x3FA7A0), background = Hex(0x27304A);
    // One material per kind of part, made once here and reused on each storey.
    auto slab = Paint("Building_Slab", Hex(0xD9CFC0));
    auto wall = Paint("Building_Wall", Hex(0xCFC6B8));
    auto trim = Paint("Building_Trim", Hex(0xB7AE9F));
    auto liftPaint = Paint("Elevator", lift);
    auto doorPaint = Paint("Elevator_Door", Hex(0x2F8C86));
    auto glass = Paint("Emissive_Glass", Hex(0xF5C76B), 0.5f);
    auto lamp = Paint("Indicator", Hex(0xFFB347), 2.2f);
    auto lampOff = Paint("Indicator_Off", Hex(0x5B5F6B));
    auto arrowPaint = Paint("Arrow", Hex(0x7CF0C8), 1.6f);
    auto city = Paint("City", Hex(0x39425E));
    auto ground = Paint("Ground", Hex(0x3B4A3F));

    // At least one storey, which also keeps the division and remainder by storeys below from
    // dividing by zero.
    const int storeys = std::max(options.storeys, 1);
    const float top = storeys * kStorey;

    // Camera: orthographic, looking into the cut-away from the front corner.
    GameObject* cam = engine.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    // The view grows with the building once it is tall enough: four storeys give 12 * 0.62 = 7.44,
    // so 7.5 holds; five give 9.3.
    camera->orthographicSize = std::max(7.5f, top * 0.62f);
    camera->backgroundColor = background;
    const Quaternion view = Quaternion::Euler(9, -28, 0);
    cam->transform().SetRotation(view);
    // Steps back 60 units along the view from the building's middle. The projection is
    // orthographic, so this distance does not change how large things look.
    cam->transform().SetPosition(Vector3(0, top * 0.5f, kDepth * 0.5f) - view * Vector3::forward() * 60.0f);

    GameObject* key = engine.CreateGameObject("Key");
    key->transform().SetRotation(Quaternion::Euler(40, 35, 0));
    key->AddComponent<Light>()->intensity = 0.8f;
    key->GetComponent<Light>()->color = Hex(0xFFF1DC);
    // A weaker, cooler light from another side, so that faces turned from the key light are not
    // left dark.
    GameObject* fill = engine.CreateGameObject("Fill");
    fill->transform().SetRotation(Quaternion::Euler(25, 130, 0));
    fill->AddComponent<Light>()->intensity = 0.4f;
    fill->GetComponent<Light>()->color = Hex(0xB8C8FF);

    GameObject* post = engine.CreateGameObject("PostProcessing");
    auto* volume = post->AddComponent<PostProcessVolume>();
    volume->bloom = std::make_shared<Bloom>();
    volume->bloom->tint = Hex(0xFFD9A0);
    volume->bloom->intensity = 1.1f;
    volume->bloom->threshold = 0.95f;

    // The top lies at -0.45 + 0.1 = -0.35, level with the underside of the lowest platform.
    kit.Piece("Ground", Primitives::Box({80, 0.2f, 60}), ground, {0, -0.45f, 20});
    for (int i = 0; i < 14; ++i) {
        // The remainder scatters the heights in a fixed way: towers 0, 1 and 2 get 0, 4 and 8, so
        // 6.0, 12.4 and 18.8.
        float h = 6.0f + static_cast<float>((i * 37) % 11) * 1.6f;
        float x = -36.0f + static_cast<float>(i) * 5.6f;
        // The base is at -0.4, slightly below the ground's top, so no gap shows under a tower.
        kit.Piece("City", Primitives::Box({4.2f, h, 4.2f}), city, {x, h * 0.5f - 0.4f, 34.0f + static_cast<float>(i % 3) * 5});
    }

    const float shaftX = 2.6f;
    // Runs once more than there are storeys: the last platform is the roof, and the break leaves
    // it without walls or doors.
    for (int s = 0; s <= storeys; ++s) {
        const float y = static_cast<float>(s) * kStorey;
        // Centred half its thickness below y, so the surface to stand on is exactly at y.
        kit.Piece("Platform", Primitives::Box({kWidth, 0.35f, kDepth}), s == 0 ? trim : slab, {0, y - 0.175f, kDepth * 0.5f});
        if (s == storeys) break;
        // As tall as a storey less the slab, so it fills the space from this floor to the
        // underside of the next.
        kit.Piece("Back_Wall", Primitives::Box({kWidth, kStorey - 0.35f, 0.3f}), wall, {0, y + kStorey * 0.5f - 0.175f, kDepth + 0.15f});
        // Only the left side has a wall; the camera looks in from the front right, where the
        // building is open.
        kit.Piece("Side_Wall", Primitives::Box({0.3f, kStorey - 0.35f, kDepth}), wall, {-kWidth * 0.5f + 0.15f, y + kStorey * 0.5f - 0.175f, kDepth * 0.5f});
        // The panes reach 0.06 in front of the back wall's face at kDepth, so they are not buried
        // in it.
        for (int w = 0; w < 3; ++w)
            kit.Piece("Window", Primitives::Box({1.3f, 1.1f, 0.08f}), glass,
                      {-3.6f + static_cast<float>(w) * 1.9f, y + 1.5f, kDepth - 0.02f});
        // Landing door on the shaft, with its indicator lights; the second storey's is called.
        // The car stands open at the ground floor: its door halves are slid aside.
        const float open = s == 0 ? 0.62f : 0.0f;
        // Closed halves leave a gap of 0.04; slid aside by 0.62 each, they open 1.28 of the
        // doorway.
        kit.Piece("Elevator_Door_L", Primitives::Box({0.72f, 1.9f, 0.12f}), doorPaint, {shaftX - 0.38f - open, y + 0.95f, kDepth - 2.0f});
        kit.Piece("Elevator_Door_R", Primitives::Box({0.72f, 1.9f, 0.12f}), doorPaint, {shaftX + 0.38f + open, y + 0.95f, kDepth - 2.0f});
        kit.Piece("Door_Frame", Primitives::Box({2.2f, 0.18f, 0.16f}), liftPaint, {shaftX, y + 1.99f, kDepth - 2.0f});
        // One lamp of three is lit on each storey: the lowest at s = 0, the top one at s = 1, the
        // middle one at s = 2.
        for (int l = 0; l < 3; ++l)
            kit.Piece("Indicator", Primitives::Sphere(0.09f, 6), (s + l) % 3 == 0 ? lamp : lampOff,
                      {shaftX + 1.25f, y + 1.0f + static_cast<float>(l) * 0.28f, kDepth - 2.04f});
        // A building of one storey never gets here and has no arrow.
        if (s == 1)
            kit.Piece("Door_Select", Primitives::Arrow(0.5f, 0.5f, 0.12f), arrowPaint, {shaftX, y + 2.15f, kDepth - 2.6f}, {0, 0, 180});
    }
    // The shaft behind the doors and the car, stopped at the ground floor.
    kit.Piece("Shaft", Primitives::Box({2.2f, top, 0.15f}), trim, {shaftX, top * 0.5f, kDepth - 0.05f});
    // Spans 0.02 to 2.12 in height, just clear of the floor, and its front at kDepth - 1.85 stays
    // behind the doors at kDepth - 2.
    kit.Piece("Elevator", Primitives::RoundedBox({1.6f, 2.1f, 1.6f}, 0.12f, 2), liftPaint, {shaftX, 1.07f, kDepth - 1.05f});

    // Passengers: a queue at the called door, some impatient, some arrived (darker).
    const Color bodies[] = {Hex(0x4C7BD9), Hex(0x9B5DE5), Hex(0xF28C28), Hex(0x2BB673), Hex(0xE0559B), Hex(0x3CC8E0)};
    const int count = std::max(options.figures, 0);
    for (int i = 0; i < count; ++i) {
        // Figures are dealt out one storey at a time: with three storeys, figure 7 goes to storey
        // 1, slot 2, at x = 0.9 - 1.6 = -0.7.
        const int storey = i % storeys;
        const int slot = i / storeys;
        const float x = shaftX - 1.7f - static_cast<float>(slot % 9) * 0.8f;
        // Nine slots make a row and the next row stands 0.7 deeper; odd figures shift by 0.25 to
        // break up the lines.
        const float z = 1.3f + static_cast<float>((slot / 9) % 4) * 0.7f + static_cast<float>(i % 2) * 0.25f;
        // Every third figure is partly filled: 0, 3, 6 and 9 get 0.2, 0.95, 0.7 and 0.45. The rest
        // get a value below zero.
        const float fillAmount = (i % 3 == 0) ? 0.2f + 0.25f * static_cast<float>(i % 4) : -0.1f;
        const float value = (i % 5 == 4) ? 0.1f : 0.4f;
        Figure(kit, {x, static_cast<float>(storey) * kStorey, z}, bodies[i % 6], fillAmount, value, 180.0f + (i % 2 ? 20.0f : -25.0f));
    }

    GameObject* points = engine.CreateGameObject("Score_Notif");
    points->transform().SetPosition({shaftX - 2.1f, kStorey + 2.15f, 1.0f});
    // Takes the camera's rotation so that the text faces the viewer squarely.
    points->transform().SetRotation(view);
    auto* label = points->AddComponent<TextLabel3D>();
    label->text = "+2";
    label->fontSize = 0.9f;
    label->color = Hex(0x1F9E5A);

    // Passes the clamped count, so the HUD's number matches the figures placed.
    if (options.hud) Hud(engine, count);
}
