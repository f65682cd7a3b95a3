#include "scenes/BuildingLook.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "building/Global_Functions.hpp"
#include "hud/EffectPulse.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Primitives.hpp"
#include "scenes/DoorLeaves.hpp"
#include "scenes/IndicatorLamp.hpp"
#include "scenes/Piece.hpp"

namespace {
constexpr float StoreyHeight = Global_Functions::StoreyHeight;
constexpr float SlabThickness = 0.3f;
constexpr float WallThickness = 0.2f;
constexpr float FrameWidth = 0.14f;
constexpr float WindowWidth = 1.5f;
constexpr float WindowHeight = 1.2f;
// Leaves run just behind the lobby wall, so an opening door slides into it.
constexpr float LeafDepth = 0.32f;

GameObject* Block(GameObject& parent, const std::string& name, Vector3 size, Vector3 centre,
                  const std::shared_ptr<Material>& material) {
    return Piece(parent, name, Primitives::Box(size), material, centre);
}
}  // namespace

void BuildingLook::Slab(GameObject& parent, float y, float frontZ, float backZ) const {
    const float w = _d.width;
    // A hair above the storey's height, so a ground plane at the same height never flickers through.
    Block(parent, "Platform", {w, SlabThickness, backZ - frontZ},
          {0, y + 0.02f - SlabThickness / 2, (frontZ + backZ) / 2}, _paint.building)
        ->tag = "BaseObjects";
    // A lighter lip along the cut face, so each storey reads as a shelf.
    Block(parent, "Slab_Edge", {w + 0.1f, SlabThickness + 0.06f, 0.18f}, {0, y - SlabThickness / 2, frontZ},
          _paint.trim);
}

void BuildingLook::Storey(GameObject& floor, int floorNumber, float doorLineZ) const {
    const float frontZ = -_d.depth / 2;
    const float w = _d.width;
    Slab(floor, 0, frontZ, doorLineZ + WallThickness);

    // The lobby wall along the door line, open where a shaft has a door on this storey.
    std::vector<std::pair<float, float>> openings;
    for (const auto& s : _d.shafts)
        if (std::find(s.floors.begin(), s.floors.end(), floorNumber) != s.floors.end())
            openings.emplace_back(s.x - _door.width / 2 - FrameWidth, s.x + _door.width / 2 + FrameWidth);
    std::sort(openings.begin(), openings.end());
    const float wallZ = doorLineZ + 0.06f + WallThickness / 2;
    const float wallHeight = StoreyHeight - SlabThickness;
    float from = -w / 2;
    auto segment = [&](float a, float b) {
        if (b - a < 0.05f) return;
        Block(floor, "Back_Wall", {b - a, wallHeight, WallThickness}, {(a + b) / 2, wallHeight / 2, wallZ},
              _paint.wall);
        // Windows where the wall is wide enough, glowing behind a pane of glass.
        const int count = static_cast<int>((b - a - 0.6f) / (WindowWidth + 0.9f));
        for (int i = 0; i < count; ++i) {
            const float x = a + (b - a) * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
            Block(floor, "Window_Light", {WindowWidth, WindowHeight, 0.04f},
                  {x, 1.45f, wallZ - WallThickness / 2 - 0.02f}, _paint.glow);
            Block(floor, "Window_Glass", {WindowWidth + 0.12f, WindowHeight + 0.12f, 0.04f},
                  {x, 1.45f, wallZ - WallThickness / 2 - 0.08f}, _paint.glass);
            Block(floor, "Window_Sill", {WindowWidth + 0.3f, 0.08f, 0.16f},
                  {x, 1.45f - WindowHeight / 2 - 0.08f, wallZ - WallThickness / 2 - 0.08f}, _paint.trim);
        }
    };
    for (const auto& [a, b] : openings) {
        segment(from, a);
        // The lintel over the opening.
        Block(floor, "Lintel", {b - a, wallHeight - _door.height, WallThickness},
              {(a + b) / 2, (_door.height + wallHeight) / 2, wallZ}, _paint.wall);
        from = b;
    }
    segment(from, w / 2);

    // Corner columns frame the cut-away, but for the front-left one: the view comes in
    // from that corner, where a column would stand before the doors of the leftmost shafts.
    for (const auto& [x, z] : {std::pair{-w / 2, wallZ}, std::pair{w / 2, wallZ}, std::pair{w / 2, frontZ}})
        Block(floor, "Column", {0.4f, wallHeight, 0.4f}, {x, wallHeight / 2, z}, _paint.trim);
}

void BuildingLook::Roof(GameObject& parent, float doorLineZ) const {
    const float y = static_cast<float>(_d.storeys) * StoreyHeight;
    if (_d.orbitalLift && _d.storeys == BuildingDescription::OrbitalLift::Floor)
        HatchedRoof(parent, y, -_d.depth / 2, doorLineZ + 2.6f, *_d.orbitalLift);
    else
        Slab(parent, y, -_d.depth / 2, doorLineZ + 2.6f);
    Block(parent, "Parapet", {_d.width, 0.5f, 0.2f}, {0, y + 0.25f, -_d.depth / 2 + 0.1f}, _paint.trim);
}

// The orbital lift rises out through an opening in the roof, framed in trim.
void BuildingLook::HatchedRoof(GameObject& parent, float y, float frontZ, float backZ,
                               const BuildingDescription::OrbitalLift& lift) const {
    constexpr float Margin = 0.35f, TetherRoom = 0.6f;
    const float w = _d.width;
    const float x0 = lift.position.x - lift.size.x / 2 - Margin, x1 = lift.position.x + lift.size.x / 2 + Margin;
    const float z0 = lift.position.y - lift.size.y / 2 - Margin, z1 = lift.position.y + lift.size.y / 2 + TetherRoom;
    const float cy = y + 0.02f - SlabThickness / 2;
    auto piece = [&](float ax, float bx, float az, float bz) {
        if (bx - ax < 0.05f || bz - az < 0.05f) return;
        Block(parent, "Platform", {bx - ax, SlabThickness, bz - az}, {(ax + bx) / 2, cy, (az + bz) / 2},
              _paint.building)
            ->tag = "BaseObjects";
    };
    piece(-w / 2, x0, frontZ, backZ);
    piece(x1, w / 2, frontZ, backZ);
    piece(x0, x1, frontZ, z0);
    piece(x0, x1, z1, backZ);
    Block(parent, "Slab_Edge", {w + 0.1f, SlabThickness + 0.06f, 0.18f}, {0, y - SlabThickness / 2, frontZ},
          _paint.trim);
    for (float z : {z0, z1})
        Block(parent, "Hatch_Rim", {x1 - x0 + 0.2f, 0.12f, 0.2f}, {(x0 + x1) / 2, y + 0.06f, z}, _paint.arrow);
    for (float x : {x0, x1})
        Block(parent, "Hatch_Rim", {0.2f, 0.12f, z1 - z0}, {x, y + 0.06f, (z0 + z1) / 2}, _paint.arrow);
}

void BuildingLook::Well(GameObject& shaft, const BuildingDescription::Shaft& s, float carDepth) const {
    const auto [lo, hi] = std::minmax_element(s.floors.begin(), s.floors.end());
    const float bottom = static_cast<float>(Global_Functions::CalculateHeight(*lo));
    const float top = static_cast<float>(Global_Functions::CalculateHeight(*hi)) + StoreyHeight - SlabThickness;
    const float height = top - bottom;
    const float half = _door.width / 2 + 0.25f;
    // Back and sides only: the car must stay visible through the doors.
    Block(shaft, "Well_Back", {half * 2, height, 0.1f}, {0, bottom + height / 2, carDepth + 0.95f}, _paint.well);
    for (float x : {-half, half})
        Block(shaft, "Well_Side", {0.1f, height, 1.9f}, {x, bottom + height / 2, carDepth}, _paint.well);
}

void BuildingLook::LandingDoor(GameObject& door) const {
    const float w = _door.width, h = _door.height;
    Block(door, "Door_Frame", {FrameWidth, h, 0.22f}, {-w / 2 - FrameWidth / 2, h / 2, 0}, _paint.frame);
    Block(door, "Door_Frame", {FrameWidth, h, 0.22f}, {w / 2 + FrameWidth / 2, h / 2, 0}, _paint.frame);
    Block(door, "Door_Frame", {w + FrameWidth * 2, FrameWidth, 0.22f}, {0, h + FrameWidth / 2, 0}, _paint.frame);
    GameObject* left =
        Block(door, "Door_Leaf", {w / 2 - 0.02f, h - 0.02f, 0.08f}, {-w / 4, h / 2, LeafDepth}, _paint.door);
    GameObject* right =
        Block(door, "Door_Leaf", {w / 2 - 0.02f, h - 0.02f, 0.08f}, {w / 4, h / 2, LeafDepth}, _paint.door);
    left->tag = right->tag = "ElevatorDoor";
    auto* leaves = door.AddComponent<DoorLeaves>();
    leaves->left = left;
    leaves->right = right;
    leaves->travel = w / 2 - 0.05f;
}

// A ball, round from wherever the camera looks, on a dark bezel: lit, it is the brightest
// thing on the wall whatever the palette, and the bezel keeps it apart from a pale wall.
void BuildingLook::Lamp(GameObject& lamp) const {
    Piece(lamp, "Lamp", Primitives::Sphere(LampRadius, 16), _paint.lamp, {0, 0, -0.1f});
    Piece(lamp, "Lamp_Bezel", Primitives::Cylinder(LampRadius + 0.09f, 0.05f, 20), _paint.bezel, {0, 0, 0.02f},
          {90, 0, 0});
    auto* glow = lamp.AddComponent<IndicatorLamp>();
    glow->lit = LevelPaint::LampLit;
}

void BuildingLook::Arrow(GameObject& arrow) const {
    auto* r = arrow.GetComponent<MeshRenderer>();
    if (!r) r = arrow.AddComponent<MeshRenderer>();
    r->mesh = Primitives::Arrow(0.7f, 0.7f, 0.12f);
    r->SetSharedMaterial(_paint.arrow);
    // Pointing down at the door it calls.
    arrow.transform().SetLocalEulerAngles({0, 0, 180});
}

void BuildingLook::Cabin(GameObject& car, float width, float depth, float doorLineZ) const {
    const float h = _door.height + 0.2f;
    Block(car, "Cabin_Floor", {width, 0.12f, depth}, {0, -0.06f, 0}, _paint.lift);
    Block(car, "Cabin_Roof", {width, 0.12f, depth}, {0, h + 0.06f, 0}, _paint.lift);
    Block(car, "Cabin_Back", {width, h, 0.1f}, {0, h / 2, depth / 2 - 0.05f}, _paint.interior);
    for (float x : {-width / 2 + 0.05f, width / 2 - 0.05f})
        Block(car, "Cabin_Side", {0.1f, h, depth}, {x, h / 2, 0}, _paint.interior);
    // The ceiling light, so a car reads as lit even behind its doors.
    Block(car, "Cabin_Light", {width * 0.6f, 0.05f, depth * 0.5f}, {0, h - 0.03f, 0}, _paint.emissive);
    // A lit sill just in front of the doors travels with the car: closed doors still show
    // on which floor a car stands, and where a moving one is.
    Block(car, "Car_Sill", {_door.width, 0.22f, 0.06f}, {0, 0.12f, doorLineZ - 0.12f}, _paint.sill);
}

void BuildingLook::TapFlash(GameObject& fx, const LevelPaint& paint, const BuildingDescription::Shaft& s) {
    const auto [lo, hi] = std::minmax_element(s.floors.begin(), s.floors.end());
    const float bottom = static_cast<float>(Global_Functions::CalculateHeight(*lo));
    const float height = static_cast<float>(Global_Functions::CalculateHeight(*hi)) + StoreyHeight - bottom;
    for (float x : {-1.05f, 1.05f})
        Block(fx, "Tap_Flash", {0.1f, height, 0.1f}, {x, bottom + height / 2, -0.3f}, paint.effect);
    auto* pulse = fx.AddComponent<EffectPulse>();
    pulse->seconds = 0.45f;
    pulse->fromScale = {1, 1, 1};
    pulse->toScale = {1.25f, 1, 1};
}

void BuildingLook::ArrivalFlash(GameObject& fx, const LevelPaint& paint, bool up) {
    GameObject* chevron =
        Piece(fx, "Arrival_Flash", Primitives::Arrow(0.7f, 0.9f, 0.1f), paint.effect, {0, 1.3f, -0.6f});
    if (!up) chevron->transform().SetLocalEulerAngles({0, 0, 180});
    auto* pulse = chevron->AddComponent<EffectPulse>();
    pulse->seconds = 0.8f;
    pulse->fromScale = {0.6f, 0.6f, 1};
    pulse->toScale = {1.2f, 1.2f, 1};
    pulse->drift = {0, up ? 1.2f : -1.2f, 0};
}
