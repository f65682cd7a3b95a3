#include "scenes/SpecialPassengerTemplates.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "building/Layers.hpp"
#include "passengers/Basic_NPC.hpp"
#include "passengers/Butler.hpp"
#include "passengers/CEO.hpp"
#include "passengers/Soldier.hpp"
#include "passengers/Static_NPC.hpp"
#include "passengers/Tour_Guide.hpp"
#include "passengers/Tourist.hpp"
#include "passengers/Tourist_UI.hpp"
#include "passengers/Tutorial_NPC.hpp"
#include "passengers/Tutorial_VIP.hpp"
#include "passengers/VIP.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioRecipe.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Color.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Primitives.hpp"
#include "scenes/LevelPaint.hpp"
#include "scenes/Piece.hpp"

namespace {
constexpr float CartVolume = 0.5f;

using Parts = std::vector<Ref<GameObject>>;

// An extra body part on the floor layer; the kind switches its layer with the body's.
Ref<GameObject> Part(GameObject& parent, const std::string& name, std::shared_ptr<const Mesh> mesh, Color colour,
                     Vector3 at) {
    GameObject* part = Piece(parent, name, std::move(mesh), LevelPaint::Paint(name, colour), at);
    part->layer = Layers::Floor;
    return part;
}

// The body's own colour (its material is already the passenger's own copy).
void Colour(NPC& npc, Color body, Color impatience) {
    auto* r = npc.skin ? npc.skin->GetComponent<MeshRenderer>() : nullptr;
    if (!r || !r->material()) return;
    r->material()->SetColor("_Colour", body);
    r->material()->SetColor("_FillColour", impatience);
}

const Color Impatient{0.86f, 0.16f, 0.12f};

// A template of kind K from the shared parts, then dressed by `dress`.
template <class K>
Template Dressed(std::string name, PassengerParts parts, std::function<void(K&, GameObject&)> dress) {
    const Template base =
        MakePassenger(name, std::move(parts), [](GameObject& root) -> NPC* { return root.AddComponent<K>(); });
    return Template(std::move(name), [base, dress](GameObject& root) {
        base.Build(root);
        if (K* kind = root.GetComponent<K>()) dress(*kind, root);
    });
}

// A dry clatter of little wheels, looped while the cart rolls.
std::shared_ptr<const AudioClip> CartRattle() {
    AudioRecipe r;
    r.name = "janitor_cart";
    r.length = 0.48;
    AudioRecipe::Segment clack;
    clack.wave = AudioRecipe::Wave::Noise;
    clack.start = 0;
    clack.duration = 0.03;
    clack.frequency = 2500;
    clack.volume = 0.5;
    clack.attack = 0.002;
    clack.release = 0.02;
    clack.repeat = 4;
    clack.interval = 0.12;
    AudioRecipe::Segment hum;
    hum.wave = AudioRecipe::Wave::Triangle;
    hum.start = 0;
    hum.duration = 0.48;
    hum.frequency = 90;
    hum.volume = 0.15;
    r.segments = {clack, hum};
    return r.Render();
}

void DressVIP(VIP& vip, GameObject& root, const std::shared_ptr<const AudioClip>& rattle) {
    Colour(vip, {0.93f, 0.78f, 0.22f}, Impatient);
    vip.janitorCart = {
        Part(root, "Cart", Primitives::RoundedBox({0.7f, 0.6f, 0.5f}, 0.05f), {0.25f, 0.45f, 0.75f}, {0, 0.55f, 0.6f}),
        Part(root, "Cart Bucket", Primitives::Cylinder(0.18f, 0.3f), {0.9f, 0.9f, 0.92f}, {0, 1.0f, 0.6f}),
        Part(root, "Cart Wheel L", Primitives::Cylinder(0.1f, 0.06f), {0.1f, 0.1f, 0.1f}, {-0.3f, 0.1f, 0.6f}),
        Part(root, "Cart Wheel R", Primitives::Cylinder(0.1f, 0.06f), {0.1f, 0.1f, 0.1f}, {0.3f, 0.1f, 0.6f}),
    };
    auto* sound = root.AddComponent<AudioSource>();
    sound->clip = rattle;
    sound->loop = true;
    sound->playOnAwake = true;
    sound->volume = CartVolume;
    sound->outputGroup = "InGame";
}

void DressCEOLook(NPC& npc, GameObject& root, Parts& clothes) {
    Colour(npc, {0.16f, 0.17f, 0.22f}, Impatient);
    clothes = {
        Part(root, "Tie", Primitives::Box({0.08f, 0.4f, 0.04f}), {0.75f, 0.1f, 0.15f}, {0, 1.3f, 0.3f}),
        Part(root, "Hat", Primitives::Cylinder(0.22f, 0.25f), {0.08f, 0.08f, 0.1f}, {0, 1.95f, 0}),
    };
}

void DressButler(Butler& butler, GameObject& root) {
    Colour(butler, {0.12f, 0.12f, 0.12f}, Impatient);
    butler.Briefcase = {
        Part(root, "Briefcase", Primitives::RoundedBox({0.45f, 0.32f, 0.1f}, 0.03f), {0.42f, 0.26f, 0.13f},
             {0.4f, 0.7f, 0}),
        Part(root, "Collar", Primitives::Box({0.35f, 0.08f, 0.3f}), {0.95f, 0.95f, 0.95f}, {0, 1.55f, 0}),
    };
}

void DressTourGroup(NPC& npc, GameObject& root, Parts& clothes, Color shirt, Color hat) {
    Colour(npc, shirt, Impatient);
    clothes = {
        Part(root, "Sun Hat", Primitives::Cylinder(0.32f, 0.06f), hat, {0, 1.85f, 0}),
        Part(root, "Camera", Primitives::Box({0.18f, 0.12f, 0.1f}), {0.1f, 0.1f, 0.1f}, {0, 1.2f, 0.3f}),
    };
}

void DressSoldier(Soldier& soldier, GameObject& root) {
    Colour(soldier, {0.33f, 0.4f, 0.22f}, Impatient);
    soldier.Gear = {
        Part(root, "Helmet", Primitives::Sphere(0.3f), {0.25f, 0.3f, 0.16f}, {0, 1.75f, 0}),
        Part(root, "Pack", Primitives::RoundedBox({0.45f, 0.55f, 0.25f}, 0.05f), {0.3f, 0.27f, 0.18f},
             {0, 1.1f, -0.35f}),
    };
}
}  // namespace

namespace SpecialPassengerTemplates {

Template Basic(const PassengerParts& parts) {
    return Dressed<Basic_NPC>("Passenger", parts, [](Basic_NPC& p, GameObject&) {
        Colour(p, {0.93f, 0.91f, 0.86f}, Impatient);
    });
}

Template VIP(const PassengerParts& parts) {
    return Dressed<::VIP>("VIP", parts,
                          [rattle = CartRattle()](::VIP& v, GameObject& root) { DressVIP(v, root, rattle); });
}

Template TutorialVIP(const PassengerParts& parts) {
    return Dressed<Tutorial_VIP>("Tutorial VIP", parts, [rattle = CartRattle()](Tutorial_VIP& v, GameObject& root) {
        DressVIP(v, root, rattle);
    });
}

Template Butler(const PassengerParts& parts) { return Dressed<::Butler>("Butler", parts, DressButler); }

Template CEO(const PassengerParts& parts) {
    const Template butler = Butler(parts);
    const Template base = Dressed<::CEO>("CEO", parts, [](::CEO& ceo, GameObject& root) {
        DressCEOLook(ceo, root, ceo.Clothes);
        GameObject* spawn = Engine::current().CreateGameObject("Butler Spawn", &root.transform());
        spawn->transform().SetLocalPosition({0.8f, 0, -0.6f});
        ceo.butlerSpawn = spawn;
    });
    return Template("CEO", [base, butler](GameObject& root) {
        base.Build(root);
        if (auto* ceo = root.GetComponent<::CEO>()) ceo->Butler = butler;
    });
}

Template Tourist(const PassengerParts& parts) {
    PassengerParts withMarker = parts;
    withMarker.indicator = [](GameObject& arrow) -> NPC_UI* {
        auto* ui = arrow.AddComponent<Tourist_UI>();
        auto plain = std::make_shared<Material>("Indicator", "Unlit");
        auto confused = std::make_shared<Material>("Confused Indicator", "Unlit");
        confused->SetColor("_Colour", {0.95f, 0.55f, 0.1f});
        confused->SetFloat("_Emission", 0.6f);
        ui->_materials = {plain, confused};
        return ui;
    };
    return Dressed<::Tourist>("Tourist", std::move(withMarker), [](::Tourist& t, GameObject& root) {
        DressTourGroup(t, root, t.Clothes, {0.95f, 0.45f, 0.6f}, {0.98f, 0.92f, 0.6f});
        t._tUI = root.GetComponentInChildren<Tourist_UI>(true);
    });
}

Template TourGuide(const PassengerParts& parts) {
    return Dressed<Tour_Guide>("Tour Guide", parts, [](Tour_Guide& g, GameObject& root) {
        DressTourGroup(g, root, g.Clothes, {0.15f, 0.6f, 0.55f}, {0.95f, 0.3f, 0.2f});
        g.Clothes.push_back(
            Part(root, "Flag", Primitives::Box({0.3f, 0.2f, 0.02f}), {0.95f, 0.3f, 0.2f}, {0.35f, 2.3f, 0}));
    });
}

Template Soldier(const PassengerParts& parts) { return Dressed<::Soldier>("Soldier", parts, DressSoldier); }

Template Tutorial(const PassengerParts& parts) {
    return Dressed<Tutorial_NPC>("Tutorial Passenger", parts, [](Tutorial_NPC& p, GameObject&) {
        Colour(p, {0.55f, 0.62f, 0.7f}, Impatient);
    });
}

Template Static(std::shared_ptr<const AnimatorController> controller, float pose) {
    return Template("Scenery Character", [controller = std::move(controller), pose](GameObject& root) {
        auto* animator = root.AddComponent<Animator>();
        if (controller) animator->SetController(controller);
        GameObject* body = Engine::current().CreateGameObject("skin", &root.transform());
        body->transform().SetLocalPosition({0, 0.9f, 0});
        auto* r = body->AddComponent<MeshRenderer>();
        r->mesh = Primitives::Capsule(0.3f, 1.8f);
        r->SetSharedMaterial(LevelPaint::Paint("Scenery Character", {0.5f, 0.5f, 0.55f}));
        auto* character = root.AddComponent<Static_NPC>();
        character->_animator = animator;
        character->_animationState = pose;
    });
}

}  // namespace SpecialPassengerTemplates
