/*
 * Makes the passenger templates in two layers: MakePassenger assembles the shared parts with the
 * kind's component, and a wrapping template then finds that component and dresses it. Dressing
 * recolours the skin, adds shapes under the root and stores them in a list on the component. The
 * executive's template has a third layer that hands it a butler template. The scenery character
 * skips all this and assembles a plain capsule of its own.
 */
#include "scenes/SpecialPassengerTemplates.hpp"

#include <cmath>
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
using SpecialPassengerTemplates::Bodies;
using SpecialPassengerTemplates::Props;
constexpr float CartVolume = 0.5f;

using Parts = std::vector<Ref<GameObject>>;

// An extra body part on the floor layer; the kind switches its layer with the body's.
Ref<GameObject> Part(GameObject& parent, const std::string& name, std::shared_ptr<const Mesh> mesh, Color colour,
                     Vector3 at) {
    auto paint = LevelPaint::Paint(name, colour);
    paint->SetFloat("_SelfLight", FigureSelfLight);
    GameObject* part = Piece(parent, name, std::move(mesh), std::move(paint), at);
    part->layer = Layers::Floor;
    return part;
}

// The body's own colour (its material is already the passenger's own copy).
void Colour(NPC& npc, Color body, Color impatience) {
    // A passenger with no skin, renderer or material is left as it is.
    auto* r = npc.skin ? npc.skin->GetComponent<MeshRenderer>() : nullptr;
    if (!r || !r->material()) return;
    r->material()->SetColor("_Colour", body);
    r->material()->SetColor("_FillColour", impatience);
}

const Color Impatient{0.86f, 0.16f, 0.12f};

// A template of kind K from the shared parts, then dressed by `dress`.
template <class K>
Template Dressed(std::string name, PassengerParts parts, std::function<void(K&, GameObject&)> dress) {
    // `name` is passed here without a move because the wrapping template below still needs it.
    const Template base =
        MakePassenger(name, std::move(parts), [](GameObject& root) -> NPC* { return root.AddComponent<K>(); });
    // Both captures are copies: the builder runs long after this function has returned.
    return Template(std::move(name), [base, dress](GameObject& root) {
        // The base has to be built first, since it adds the K component looked up next and the
        // skin that dressing recolours.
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
    // Four clacks 0.12 apart fill 4 x 0.12 = 0.48, the clip's whole length, so the beat stays even
    // when the loop starts over. Change the length, repeat and interval together.
    clack.repeat = 4;
    clack.interval = 0.12;
    AudioRecipe::Segment hum;
    hum.wave = AudioRecipe::Wave::Triangle;
    hum.start = 0;
    hum.duration = 0.48;
    hum.frequency = 90;
    hum.volume = 0.15;
    r.segments = {clack, hum};
    return r.RenderWhenHeard();
}

// Kinds are told apart by shape, not colour alone: each wears or carries something with
// its own outline, sized to read at phone size in the tallest building and kept below the
// height where the slab above hides a storey from the camera.

// The crown the HUD counts VIPs with: a band with five points, above the cart, so a VIP
// reads as one inside a crowded car too.
void Crown(GameObject& root, Parts& parts) {
    parts.push_back(Part(root, "Crown", Primitives::Cylinder(0.27f, 0.16f, 10), Props::Crown, {0, 1.9f, 0}));
    for (int i = 0; i < 5; ++i) {
        // Point 1 lies at 72 degrees, about x 0.065 and z 0.2. The 0.21 radius keeps the points'
        // centres inside the band's 0.27, and their bottoms at 2.06 - 0.09 = 1.97 sink just under
        // the band's top at 1.98, so no gap shows.
        const float a = static_cast<float>(i) * 1.2566f;  // a fifth of a turn
        parts.push_back(Part(root, "Crown Point", Primitives::Box({0.1f, 0.18f, 0.1f}), Props::Crown,
                             {0.21f * std::cos(a), 2.06f, 0.21f * std::sin(a)}));
    }
}

// Takes the base VIP type so that the tutorial's VIP can be dressed by the same code.
void DressVIP(VIP& vip, GameObject& root, const std::shared_ptr<const AudioClip>& rattle) {
    Colour(vip, Bodies::VIP, Impatient);
    vip.janitorCart = {
        Part(root, "Cart", Primitives::RoundedBox({0.7f, 0.6f, 0.5f}, 0.05f), Props::Cart, {0, 0.55f, 0.6f}),
        Part(root, "Cart Bucket", Primitives::Cylinder(0.18f, 0.3f), {0.9f, 0.9f, 0.92f}, {0, 1.0f, 0.6f}),
        Part(root, "Cart Wheel L", Primitives::Cylinder(0.1f, 0.06f), {0.1f, 0.1f, 0.1f}, {-0.3f, 0.1f, 0.6f}),
        Part(root, "Cart Wheel R", Primitives::Cylinder(0.1f, 0.06f), {0.1f, 0.1f, 0.1f}, {0.3f, 0.1f, 0.6f}),
    };
    // The crown joins the cart's list, so whatever is done to that list affects both. It must come
    // after the assignment above, which replaces the list's contents.
    Crown(root, vip.janitorCart);
    auto* sound = root.AddComponent<AudioSource>();
    sound->clip = rattle;
    sound->loop = true;
    sound->playOnAwake = true;
    sound->volume = CartVolume;
    sound->outputGroup = "InGame";
}

// `clothes` is the component's own list, filled in place. The hat band's radius of 0.225 is a hair
// more than the hat's 0.22, so it shows as a ring around the hat instead of being buried in it.
void DressCEOLook(NPC& npc, GameObject& root, Parts& clothes) {
    Colour(npc, Bodies::CEO, Impatient);
    // A top hat: a wide brim under a tall crown, light so its outline shows against the walls.
    clothes = {
        Part(root, "Tie", Primitives::Box({0.14f, 0.5f, 0.04f}), {0.75f, 0.1f, 0.15f}, {0, 1.2f, 0.3f}),
        Part(root, "Hat Brim", Primitives::Cylinder(0.36f, 0.05f, 12), Props::TopHat, {0, 1.84f, 0}),
        Part(root, "Hat", Primitives::Cylinder(0.22f, 0.38f, 12), Props::TopHat, {0, 2.04f, 0}),
        Part(root, "Hat Band", Primitives::Cylinder(0.225f, 0.08f, 12), {0.08f, 0.08f, 0.1f}, {0, 1.91f, 0}),
    };
}

void DressButler(Butler& butler, GameObject& root) {
    Colour(butler, Bodies::Butler, Impatient);
    // The white collar is kept in this list along with the case, so code that handles Briefcase
    // handles the collar too.
    butler.Briefcase = {
        Part(root, "Briefcase", Primitives::RoundedBox({0.62f, 0.44f, 0.16f}, 0.04f), Props::Briefcase,
             {0.48f, 0.62f, 0}),
        Part(root, "Collar", Primitives::Box({0.35f, 0.08f, 0.3f}), {0.95f, 0.95f, 0.95f}, {0, 1.55f, 0}),
    };
}

// Shared by tourists and their guide, which differ in the colours passed in. The assignment
// replaces the whole list, so extra pieces must be appended after this call.
void DressTourGroup(NPC& npc, GameObject& root, Parts& clothes, Color shirt, Color hat) {
    Colour(npc, shirt, Impatient);
    // A sun hat with a brim twice the head's width, and a camera on the chest.
    clothes = {
        Part(root, "Sun Hat", Primitives::Cylinder(0.5f, 0.05f, 12), hat, {0, 1.86f, 0}),
        Part(root, "Sun Hat Crown", Primitives::Cylinder(0.22f, 0.14f, 12), hat, {0, 1.94f, 0}),
        Part(root, "Camera", Primitives::Box({0.32f, 0.22f, 0.16f}), {0.1f, 0.1f, 0.1f}, {0, 1.15f, 0.3f}),
    };
}

void DressSoldier(Soldier& soldier, GameObject& root) {
    Colour(soldier, Bodies::Soldier, Impatient);
    // The rim's radius of 0.38 stands out 0.06 beyond the helmet's 0.32. The pack sits at negative
    // z, the figure's back; ties and cameras sit at positive z.
    soldier.Gear = {
        Part(root, "Helmet", Primitives::Sphere(0.32f), Props::Helmet, {0, 1.74f, 0}),
        Part(root, "Helmet Rim", Primitives::Cylinder(0.38f, 0.05f, 12), Props::Helmet, {0, 1.66f, 0}),
        Part(root, "Pack", Primitives::RoundedBox({0.58f, 0.72f, 0.32f}, 0.05f), Props::Pack, {0, 1.0f, -0.4f}),
    };
}
}  // namespace

namespace SpecialPassengerTemplates {

// The plain passenger gets a colour and no extra parts, so the other kinds stand out against it.
Template Basic(const PassengerParts& parts) {
    return Dressed<Basic_NPC>("Passenger", parts,
                              [](Basic_NPC& p, GameObject&) { Colour(p, Bodies::Basic, Impatient); });
}

// Inside this namespace the bare name VIP means this function, so the component class needs the
// leading `::`; the same goes for Butler, CEO, Tourist and Soldier below. The rattle is made once
// per template and shared by all its copies.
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

// The butler template is made once, here, and captured by the outer builder, so each executive is
// handed the same one.
Template CEO(const PassengerParts& parts) {
    const Template butler = Butler(parts);
    const Template base = Dressed<::CEO>("CEO", parts, [](::CEO& ceo, GameObject& root) {
        DressCEOLook(ceo, root, ceo.Clothes);
        GameObject* spawn = Engine::current().CreateGameObject("Butler Spawn", &root.transform());
        // The spawn point is a child of the executive, 0.8 to the side and 0.6 behind, so it moves
        // and turns along with them.
        spawn->transform().SetLocalPosition({0.8f, 0, -0.6f});
        ceo.butlerSpawn = spawn;
    });
    // This outer layer sets the butler only after the base build, when the component exists.
    return Template("CEO", [base, butler](GameObject& root) {
        base.Build(root);
        if (auto* ceo = root.GetComponent<::CEO>()) ceo->Butler = butler;
    });
}

Template Tourist(const PassengerParts& parts) {
    // The indicator is replaced on a copy, so the caller's parts, used for the other kinds too,
    // keep their own.
    PassengerParts withMarker = parts;
    withMarker.indicator = [](GameObject& arrow) -> NPC_UI* {
        auto* ui = arrow.AddComponent<Tourist_UI>();
        auto plain = std::make_shared<Material>("Indicator", "Unlit");
        auto confused = std::make_shared<Material>("Confused Indicator", "Unlit");
        confused->SetColor("_Colour", {0.95f, 0.55f, 0.1f});
        confused->SetFloat("_Emission", 0.6f);
        // The order counts: index 0 is the plain arrow, index 1 the orange confused marker.
        ui->_materials = {plain, confused};
        return ui;
    };
    return Dressed<::Tourist>("Tourist", std::move(withMarker), [](::Tourist& t, GameObject& root) {
        DressTourGroup(t, root, t.Clothes, Bodies::Tourist, Props::SunHat);
        // Dressing runs after the base build, so the Tourist_UI added by the indicator callback
        // can be looked up here.
        t._tUI = root.GetComponentInChildren<Tourist_UI>(true);
    });
}

Template TourGuide(const PassengerParts& parts) {
    return Dressed<Tour_Guide>("Tour Guide", parts, [](Tour_Guide& g, GameObject& root) {
        // The guide's hat takes the flag's colour, which ties the two together at a distance.
        DressTourGroup(g, root, g.Clothes, Bodies::Guide, Props::Flag);
        // The flag the group follows, held up on a pole beside the head.
        g.Clothes.push_back(
            Part(root, "Flag Pole", Primitives::Cylinder(0.035f, 1.5f, 6), {0.85f, 0.85f, 0.85f}, {0.42f, 1.35f, 0}));
        // The flag is 0.6 wide and centred at x 0.72, so its near edge falls at 0.42, on the
        // pole's axis. Its top, 1.9 + 0.2 = 2.1, meets the pole's top at 1.35 + 0.75.
        g.Clothes.push_back(Part(root, "Flag", Primitives::Box({0.6f, 0.4f, 0.03f}), Props::Flag, {0.72f, 1.9f, 0}));
    });
}

Template Soldier(const PassengerParts& parts) { return Dressed<::Soldier>("Soldier", parts, DressSoldier); }

Template Tutorial(const PassengerParts& parts) {
    return Dressed<Tutorial_NPC>("Tutorial Passenger", parts,
                                 [](Tutorial_NPC& p, GameObject&) { Colour(p, Bodies::Tutorial, Impatient); });
}

Template Static(std::shared_ptr<const AnimatorController> controller, float pose) {
    return Template("Scenery Character", [controller = std::move(controller), pose](GameObject& root) {
        auto* animator = root.AddComponent<Animator>();
        // Without a controller the animator is still added, because the character keeps a
        // reference to it.
        if (controller) animator->SetController(controller);
        GameObject* body = Engine::current().CreateGameObject("skin", &root.transform());
        // Half the capsule's 1.8 height, which puts its feet at the root's origin.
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
