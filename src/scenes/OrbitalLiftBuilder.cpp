#include "scenes/OrbitalLiftBuilder.hpp"

#include <string>

#include "building/IFM_Level_50.hpp"
#include "building/Space_Elevator_Controller.hpp"
#include "building/Space_Elevator_Door.hpp"
#include "hud/EffectPulse.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/nav/NavLink.hpp"
#include "platform/nav/NavSurface.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Primitives.hpp"
#include "scenes/BuildingLook.hpp"
#include "scenes/DoorLeaves.hpp"
#include "scenes/PlacedEffect.hpp"

namespace {
constexpr float CabinHeight = 2.6f;
constexpr float FloorLift = 0.05f;  // the cabin's floor sits a hair above the storey's, so it is the nearer surface
constexpr float DoorWidth = 1.3f;
constexpr float DoorHeight = 2.3f;
constexpr float Doorway = 0.7f;  // the threshold reaches this far out in front of the door
constexpr float ThresholdInside = 0.6f;
constexpr float TetherTop = 460;  // well above the ascent's last target
constexpr float TetherWidth = 0.22f;
constexpr float TetherGap = 0.25f;  // behind the cabin's back wall

GameObject* Block(GameObject& parent, const std::string& name, Vector3 size, Vector3 centre,
                  const std::shared_ptr<Material>& material) {
    GameObject* go = Engine::current().CreateGameObject(name, &parent.transform());
    go->transform().SetLocalPosition(centre);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = Primitives::Box(size);
    r->SetSharedMaterial(material);
    return go;
}

GameObject* Spot(GameObject& parent, const std::string& name, Vector3 at) {
    GameObject* go = Engine::current().CreateGameObject(name, &parent.transform());
    go->transform().SetLocalPosition(at);
    return go;
}

// A flat ring of light around the cabin's foot that spreads and fades.
void Ring(GameObject& fx, const LevelPaint& paint, Vector2 size, float seconds, float spread) {
    const float w = size.x + 0.6f, d = size.y + 0.6f, t = 0.12f;
    Block(fx, "Ring", {w, 0.06f, t}, {0, 0.08f, -d / 2}, paint.effect);
    Block(fx, "Ring", {w, 0.06f, t}, {0, 0.08f, d / 2}, paint.effect);
    Block(fx, "Ring", {t, 0.06f, d}, {-w / 2, 0.08f, 0}, paint.effect);
    Block(fx, "Ring", {t, 0.06f, d}, {w / 2, 0.08f, 0}, paint.effect);
    auto* pulse = fx.AddComponent<EffectPulse>();
    pulse->seconds = seconds;
    pulse->toScale = {spread, 1, spread};
}
}  // namespace

OrbitalLiftBuilder::Built OrbitalLiftBuilder::Build(const BuildingDescription::OrbitalLift& lift, IFM_Level_50& floor) {
    const Vector3 floorAt = floor.transform().position();
    for (size_t k = 0; k < lift.loadingZones.size(); ++k)
        floor.LoadingZone.emplace_back(Spot(*floor.gameObject(), "Loading Zone " + std::to_string(k),
                                            {lift.loadingZones[k].x, 0, lift.loadingZones[k].y}));

    GameObject* cabin = _engine.CreateGameObject("Orbital Lift");
    const Vector3 at{lift.position.x, floorAt.y, lift.position.y};
    cabin->transform().SetPosition(at);
    auto* sec = cabin->AddComponent<Space_Elevator_Controller>();
    sec->_ifm_50 = &floor;
    sec->_curves = lift.ascent;

    // Inside the 50th floor's volume, so that riders still count as on the floor while they board.
    auto* volume = cabin->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {lift.size.x, CabinHeight - 0.2f, lift.size.y};
    volume->center = {0, CabinHeight / 2, 0};

    GameObject* deck = Spot(*cabin, "Cabin Deck", {0, FloorLift, 0});
    auto* surface = deck->AddComponent<NavSurface>();
    surface->size = {lift.size.x - 0.3f, lift.size.y - 0.3f};
    for (size_t k = 0; k < lift.insidePoints.size(); ++k)
        sec->_insideLinks.emplace_back(
            Spot(*cabin, "Inside " + std::to_string(k), {lift.insidePoints[k].x, FloorLift, lift.insidePoints[k].y}));

    // Effects keep their own copy of the paint: templates outlive this builder.
    const Vector2 size = lift.size;
    const Vector3 doorAt = at + Vector3{0, 0, -size.y / 2};
    sec->_enterLift = PlacedEffect("EnterLift", doorAt,
                                   [paint = _paint](GameObject& fx) { BuildingLook::ArrivalFlash(fx, paint, true); });
    // Lift-off flashes where it shows: on the roof, around the hatch the cabin rises through.
    sec->_activate = PlacedEffect(
        "Activate", at + Vector3{0, CabinHeight + 0.4f, 0},
        [paint = _paint, size](GameObject& fx) { Ring(fx, paint, size, 1.6f, 3.5f); }, 1.8f);

    Dress(*cabin, lift.size);
    Built built;
    built.lift = sec;
    built.door = BuildDoor(*cabin, lift, floor)->GetComponent<Space_Elevator_Door>();
    Tether(lift, floorAt.y);
    return built;
}

GameObject* OrbitalLiftBuilder::BuildDoor(GameObject& cabin, const BuildingDescription::OrbitalLift& lift,
                                          IFM_Level_50& floor) {
    const float front = -lift.size.y / 2;
    GameObject* go = Spot(cabin, "Orbital Lift Door", {0, 0, front});
    go->AddComponent<Animator>()->SetController(_doorController);
    auto* sed = go->AddComponent<Space_Elevator_Door>();
    sed->_ifm_50 = &floor;
    const Vector3 doorAt = go->transform().position();
    const Vector2 size = lift.size;
    sed->_spaceElevatorDoorOpen =
        PlacedEffect("OrbitalDoorOpen", cabin.transform().position(),
                     [paint = _paint, size](GameObject& fx) { Ring(fx, paint, size, 0.8f, 1.3f); });
    sed->_spaceElevatorDoorClose = PlacedEffect(
        "OrbitalDoorClose", doorAt, [paint = _paint](GameObject& fx) { BuildingLook::ArrivalFlash(fx, paint, true); });

    // The door's two glass leaves slide into the front wall with its animator.
    const float leaf = DoorWidth / 2;
    GameObject* left =
        Block(*go, "Door_Leaf", {leaf - 0.02f, DoorHeight, 0.06f}, {-leaf / 2, DoorHeight / 2, 0.05f}, _paint.door);
    GameObject* right =
        Block(*go, "Door_Leaf", {leaf - 0.02f, DoorHeight, 0.06f}, {leaf / 2, DoorHeight / 2, 0.05f}, _paint.door);
    auto* leaves = go->AddComponent<DoorLeaves>();
    leaves->left = left;
    leaves->right = right;
    leaves->travel = leaf - 0.04f;

    // The only way onto the cabin's deck; the door opens it.
    GameObject* threshold = Spot(cabin, "Orbital Threshold", {0, 0, front});
    threshold->tag = "NavMeshLink";
    auto* link = threshold->AddComponent<NavLink>();
    link->startObject = Spot(cabin, "Outside", {0, 0, front - Doorway});
    link->endObject = Spot(cabin, "Inside Door", {0, FloorLift, front + ThresholdInside});
    auto* linkVolume = threshold->AddComponent<BoxCollider>();
    linkVolume->isTrigger = true;
    linkVolume->size = {DoorWidth - 0.2f, 2.0f, Doorway + ThresholdInside};
    linkVolume->center = {0, 1.0f, (ThresholdInside - Doorway) / 2};
    sed->_threshold = link;
    return go;
}

void OrbitalLiftBuilder::Dress(GameObject& cabin, Vector2 size) const {
    const float w = size.x, d = size.y, h = CabinHeight, post = 0.16f;
    // Tinted in the lift's colour, so the cabin stands out from the storey behind it.
    Color tint = Color::MixOpaque(_paint.lift->GetColor("_Colour"), Color::White(), 0.45f);
    tint.a = 0.3f;
    const auto glass = LevelPaint::Paint("Orbital_Glass", tint);
    glass->SetMainColor(tint);
    Block(cabin, "Cabin_Deck", {w, 0.14f, d}, {0, FloorLift - 0.07f, 0}, _paint.trim);
    Block(cabin, "Cabin_Roof", {w + 0.2f, 0.2f, d + 0.2f}, {0, h + 0.1f, 0}, _paint.lift);
    Block(cabin, "Cabin_Light", {w * 0.7f, 0.06f, d * 0.7f}, {0, h - 0.03f, 0}, _paint.glow);
    for (float x : {-w / 2, w / 2})
        for (float z : {-d / 2, d / 2}) Block(cabin, "Cabin_Post", {post, h, post}, {x, h / 2, z}, _paint.lift);
    // Glass all round, so the riders show; the front pane leaves the doorway open.
    Block(cabin, "Cabin_Glass", {w, h, 0.05f}, {0, h / 2, d / 2}, glass);
    for (float x : {-w / 2, w / 2}) Block(cabin, "Cabin_Glass", {0.05f, h, d}, {x, h / 2, 0}, glass);
    const float side = (w - DoorWidth) / 2;
    for (float x : {-(DoorWidth + side) / 2, (DoorWidth + side) / 2})
        Block(cabin, "Cabin_Glass", {side, h, 0.05f}, {x, h / 2, -d / 2}, glass);
    Block(cabin, "Cabin_Lintel", {DoorWidth, h - DoorHeight, 0.08f}, {0, (h + DoorHeight) / 2, -d / 2}, _paint.lift);
    // A lit band under the roof, all round: seen from the side, as the camera sees it.
    Block(cabin, "Cabin_Band", {w + 0.04f, 0.14f, 0.06f}, {0, h - 0.12f, -d / 2 - 0.02f}, _paint.arrow);
    Block(cabin, "Cabin_Band", {w + 0.04f, 0.14f, 0.06f}, {0, h - 0.12f, d / 2 + 0.02f}, _paint.arrow);
    for (float x : {-w / 2 - 0.02f, w / 2 + 0.02f})
        Block(cabin, "Cabin_Band", {0.06f, 0.14f, d + 0.04f}, {x, h - 0.12f, 0}, _paint.arrow);
    // The beacon on top and the clamp that holds the cabin to its tether.
    Block(cabin, "Cabin_Beacon", {0.3f, 0.3f, 0.3f}, {0, h + 0.35f, 0}, _paint.arrow);
    Block(cabin, "Cabin_Clamp", {0.6f, h * 0.8f, TetherGap + 0.1f}, {0, h / 2, d / 2 + TetherGap / 2}, _paint.frame);
}

// The ribbon the cabin climbs: from the 50th floor to far above the last target.
void OrbitalLiftBuilder::Tether(const BuildingDescription::OrbitalLift& lift, float floorHeight) const {
    GameObject* go = _engine.CreateGameObject("Orbital Tether");
    const float height = TetherTop - floorHeight;
    go->transform().SetPosition({lift.position.x, floorHeight, lift.position.y + lift.size.y / 2 + TetherGap});
    Block(*go, "Tether", {TetherWidth, height, TetherWidth}, {0, height / 2, 0}, _paint.effect);
}
