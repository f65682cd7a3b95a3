/*
 * Builds a level's game objects from a BuildingDescription. Build checks the description, creates
 * the manager, then the floors, then the shafts with their doors and cars, and finally the orbital
 * lift if there is one. The order matters because doors register with floor managers that must
 * already exist, and the lift needs floor 50. BuildingLook adds the visible parts along the way,
 * while this code places colliders, walkable surfaces, links and controllers. The Built result
 * collects the pieces for the caller.
 */
#include "scenes/BuildingBuilder.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "building/Elevator_Controller.hpp"
#include "building/Elevator_Door.hpp"
#include "building/Global_Floor_Manager.hpp"
#include "building/Global_Functions.hpp"
#include "building/IFM_Level_50.hpp"
#include "building/Individual_Floor_Manager.hpp"
#include "building/Layers.hpp"
#include "building/Point.hpp"
#include "building/Shaft_Controller.hpp"
#include "building/Zidivur_Elevator_Controller.hpp"
#include "menu/Colours_Assigner.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/nav/NavLink.hpp"
#include "platform/nav/NavSurface.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Primitives.hpp"
#include "scenes/FloatingText.hpp"
#include "scenes/OrbitalLiftBuilder.hpp"
#include "scenes/PlacedEffect.hpp"

namespace {
// Layout of one shaft, relative to its landing door (the building's front faces -z).
constexpr float DoorWidth = 1.6f;
constexpr float DoorHeight = 2.4f;
constexpr float CarDepth = 1.2f;        // car centre behind the door line
constexpr float PlatformSize = 1.4f;    // walkable square inside the car
constexpr float LandingOffset = 0.4f;   // threshold start in front of the door line
constexpr float EntranceOffset = 1.5f;  // waiting spot in front of the door
constexpr float TextSpawnHeight = 2.6f;

// Throws invalid_argument and not AssetError, because a description carries no file name to
// report.
void Fail(const std::string& field, const std::string& expected) {
    throw std::invalid_argument("building description: at " + field + ": expected " + expected);
}

}  // namespace

// The three animator controllers are loaded once here and reused, so the doors share one
// controller and the indicator lamps another.
BuildingBuilder::BuildingBuilder(Engine& engine, const std::filesystem::path& animDir, LevelPaint paint)
    : _engine(engine),
      _doorController(AnimatorController::Load(animDir / "door.json")),
      _lightController(AnimatorController::Load(animDir / "indicator_light.json")),
      _orbitalDoorController(AnimatorController::Load(animDir / "space_elevator_door.json")),
      _paint(std::move(paint)) {}

// Guards the indexing further down, for descriptions that did not come through the file reader:
// floor numbers become indices into built.floors, and BuildCar takes the front of the shaft's
// floor list.
void BuildingBuilder::Check(const BuildingDescription& d) {
    if (d.storeys < 1) Fail("storeys", "at least 1");
    // Equal ends are accepted here, unlike in the file format, where the play range must be
    // strictly rising.
    if (d.floorsThruLow < 1 || d.floorsThruLow > d.floorsThruHigh || d.floorsThruHigh > d.storeys)
        Fail("floorsThru", "1 <= x <= y <= storeys");
    // Fewer entries than storeys are fine: BuildFloor gives the remaining floors default settings.
    if (static_cast<int>(d.floors.size()) > d.storeys) Fail("floors", "no more entries than storeys");
    if (d.orbitalLift && d.storeys < BuildingDescription::OrbitalLift::Floor)
        Fail("orbitalLift", "a building of at least 50 storeys: the orbital lift stands on floor 50");
    for (size_t i = 0; i < d.shafts.size(); ++i) {
        const auto& s = d.shafts[i];
        const std::string at = "shafts/" + std::to_string(i);
        if (s.floors.empty()) Fail(at + "/floors", "at least one floor");
        for (size_t k = 0; k < s.floors.size(); ++k) {
            if (s.floors[k] < 1 || s.floors[k] > d.storeys)
                Fail(at + "/floors/" + std::to_string(k), "a floor number from 1 to " + std::to_string(d.storeys));
            // A repeat would put two doors in the same place. The error names the first of the
            // equal entries: floors 3, 5, 3 fail at index 0.
            if (std::count(s.floors.begin(), s.floors.end(), s.floors[k]) > 1)
                Fail(at + "/floors/" + std::to_string(k), "no repeated floor");
        }
        if (s.z < -d.depth / 2 || s.z > d.depth / 2) Fail(at + "/z", "a depth within the storey");
        // Written as a negated comparison so that NaN, for which speed > 0 is false, is refused
        // too.
        if (s.speed && !(*s.speed > 0)) Fail(at + "/speed", "a number > 0");
        if (s.capacity && *s.capacity < 1) Fail(at + "/capacity", "an integer >= 1");
    }
}

// Has the shape Build expects of its assigner argument, for callers that want the colours
// component on the manager object.
Colours_Assigner* BuildingBuilder::LevelAssigner(GameObject& manager) {
    return manager.AddComponent<Colours_Assigner>();
}

BuildingBuilder::Built BuildingBuilder::Build(const BuildingDescription& d, const Assigner& assigner) {
    Check(d);
    Engine::BuildScope scope(_engine);
    Built built;
    const BuildingLook look(d, _paint, {DoorWidth, DoorHeight});
    built.paint = _paint;

    GameObject* manager = _engine.CreateGameObject("GameManager");
    manager->tag = "GameManager";
    auto* registry = manager->AddComponent<Global_Floor_Manager>();
    registry->floorsThru = {d.floorsThruLow, d.floorsThruHigh};
    built.manager = manager;
    built.registry = registry;
    // An empty assigner, or one that returns null, skips the colours and leaves that part of the
    // result unset.
    if (Colours_Assigner* colours = assigner ? assigner(*manager) : nullptr) {
        _paint.AssignTo(*colours);
        built.colours = colours;
    }

    // The walkable storey ends at the nearest door line, so it never overlaps a car's
    // platform; the trigger volume reaches behind the deepest car.
    float doorLineZ = d.depth / 2;
    // With depth 10 and one shaft at z 5, backZ becomes 5 + 1.2 + 0.7 + 0.2 = 7.1: the car's
    // centre, half its platform and a small margin. The door line stays at 5.
    float backZ = d.depth / 2;
    for (const auto& s : d.shafts) {
        doorLineZ = std::min(doorLineZ, s.z);
        backZ = std::max(backZ, s.z + CarDepth + PlatformSize / 2 + 0.2f);
    }
    // Runs upward from 1, so floor f sits at index f - 1 in both lists; the doors and the orbital
    // lift look their floors up that way.
    for (int f = 1; f <= d.storeys; ++f) {
        GameObject* floor = BuildFloor(d, f, doorLineZ, backZ, look);
        built.floors.emplace_back(floor->GetComponent<Individual_Floor_Manager>());
        registry->indivFloorManager.push_back(built.floors.back());
    }
    for (size_t i = 0; i < d.shafts.size(); ++i)
        built.shafts.push_back(BuildShaft(d.shafts[i], static_cast<int>(i), built, look));
    if (d.orbitalLift) {
        // Index 49. BuildFloor gave this storey an IFM_Level_50 because orbitalLift is set, and
        // Check made sure the storey exists.
        auto* floor50 = built.floors[BuildingDescription::OrbitalLift::Floor - 1]->OrbitalLiftFloor();
        auto lift = OrbitalLiftBuilder(_engine, _orbitalDoorController, look.paint()).Build(*d.orbitalLift, *floor50);
        built.orbitalLift = lift.lift;
        built.orbitalLiftDoor = lift.door;
    }
    look.Roof(*manager, doorLineZ);
    return built;
}

GameObject* BuildingBuilder::BuildFloor(const BuildingDescription& d, int floor, float doorLineZ, float backZ,
                                        const BuildingLook& look) {
    // A copy, so that floors beyond the end of the list can use a default-made entry in the same
    // way.
    const BuildingDescription::Floor desc =
        floor <= static_cast<int>(d.floors.size()) ? d.floors[floor - 1] : BuildingDescription::Floor{};
    GameObject* go = _engine.CreateGameObject("Floor " + std::to_string(floor));
    go->transform().SetPosition({0, static_cast<float>(Global_Functions::CalculateHeight(floor)), 0});
    const bool orbital = d.orbitalLift && floor == BuildingDescription::OrbitalLift::Floor;
    // IFM_Level_50 derives from Individual_Floor_Manager, so Build can fetch either through the
    // base type and the rest of this method need not care which it got.
    Individual_Floor_Manager* ifm =
        orbital ? go->AddComponent<IFM_Level_50>() : go->AddComponent<Individual_Floor_Manager>();
    ifm->SingleRallyPoint = desc.SingleRallyPoint;

    // Covers the storey and its cars, short of the storeys above and below.
    auto* volume = go->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    const float frontZ = -d.depth / 2;
    // The height is 0.2 less than a storey and centred on it, leaving 0.1 free at top and bottom.
    // With depth 10 and backZ 7.1 the volume runs from z -5 to 7.1: length 12.1, centre 1.05.
    volume->size = {d.width, Global_Functions::StoreyHeight - 0.2f, backZ - frontZ};
    volume->center = {0, Global_Functions::StoreyHeight / 2.0f, (backZ + frontZ) / 2};

    auto* surface = go->AddComponent<NavSurface>();
    // Runs from the front edge to the door line. With depth 10 and a door line of 3 it is 8 long
    // and centred at z -1, which leaves the strip behind the doors unwalkable.
    surface->size = {d.width, doorLineZ - frontZ};
    surface->center = {0, (doorLineZ + frontZ) / 2};

    for (size_t i = 0; i < desc.exitPoints.size(); ++i) {
        GameObject* exit = _engine.CreateGameObject("Exit " + std::to_string(i), &go->transform());
        exit->transform().SetLocalPosition(desc.exitPoints[i]);
        exit->AddComponent<Point>();
    }
    look.Storey(*go, floor, doorLineZ);
    return go;
}

// Needs the floors in built already, since each door is also entered with the manager of its
// floor.
BuildingBuilder::ShaftParts BuildingBuilder::BuildShaft(const BuildingDescription::Shaft& s, int index, Built& built,
                                                        const BuildingLook& look) {
    ShaftParts parts;
    GameObject* go = _engine.CreateGameObject("Shaft " + std::to_string(index));
    go->transform().SetPosition({s.x, 0, s.z});
    auto* shaft = go->AddComponent<Shaft_Controller>();
    // The lambda copies the paint and the shaft, so the effect can run after Build has returned
    // and the description is gone.
    shaft->_doorPressed = PlacedEffect("DoorPressed", {s.x, 0, s.z}, [paint = look.paint(), s](GameObject& fx) {
        BuildingLook::TapFlash(fx, paint, s);
    });
    parts.shaft = shaft;

    for (int floor : s.floors) {
        Elevator_Door* door = BuildDoor(*go, floor, look);
        shaft->elevatorDoors.emplace_back(door);
        parts.doors.emplace_back(door);
        // The same door is now known to the shaft, the returned parts and the floor. Check has
        // limited the number to 1 up to storeys, which keeps this index in range.
        built.floors[floor - 1]->_elevatorDoors.emplace_back(door);
    }
    // A shaft without a car still gets its doors and its well; parts.car then keeps its initial
    // value.
    if (s.hasCar) parts.car = BuildCar(*go, s, look);
    look.Well(*go, s, CarDepth);
    return parts;
}

Elevator_Door* BuildingBuilder::BuildDoor(GameObject& shaft, int floor, const BuildingLook& look) {
    const float h = static_cast<float>(Global_Functions::CalculateHeight(floor));
    GameObject* go = _engine.CreateGameObject("Door " + std::to_string(floor), &shaft.transform());
    // The shaft object stands at height 0, so the local height equals the world height.
    go->transform().SetLocalPosition({0, h, 0});
    go->layer = Layers::Door;
    auto* col = go->AddComponent<BoxCollider>();
    col->size = {DoorWidth, DoorHeight, 0.2f};
    col->center = {0, DoorHeight / 2, 0};
    go->AddComponent<Animator>()->SetController(_doorController);
    look.LandingDoor(*go);
    auto* door = go->AddComponent<Elevator_Door>();

    // World position, read only after the door has been placed under its shaft; the arrival
    // effects are set at this point and would otherwise land elsewhere.
    const Vector3 at = go->transform().position();
    door->_doorOpen = {
        PlacedEffect("ArrivalUp", at,
                     [paint = look.paint()](GameObject& fx) { BuildingLook::ArrivalFlash(fx, paint, true); }),
        PlacedEffect("ArrivalDown", at,
                     [paint = look.paint()](GameObject& fx) { BuildingLook::ArrivalFlash(fx, paint, false); })};

    GameObject* entrance = _engine.CreateGameObject("Entrance", &go->transform());
    // Negative z points out of the building, so the waiting spot lies on the walkable storey, 1.5
    // in front of the door.
    entrance->transform().SetLocalPosition({0, 0, -EntranceOffset});
    door->_entrancePoint = entrance;

    GameObject* arrow = _engine.CreateGameObject("Arrow", &go->transform());
    // In front of the middle of the door: from the camera's height the slab above hides
    // the top quarter of the door (about 0.6 of its 2.4), and a call must be seen in every framing.
    arrow->transform().SetLocalPosition({0, DoorHeight * 0.55f, -0.45f});
    look.Arrow(*arrow);
    arrow->SetActive(false);  // shown only for a pending call
    door->_doorSelect = arrow;

    GameObject* light = _engine.CreateGameObject("Indicator", &go->transform());
    // Beside the door's right frame, clear of the next shaft's door, at the height the
    // slab above never hides.
    light->transform().SetLocalPosition({DoorWidth / 2 + 0.69f, 1.25f, -0.15f});
    light->AddComponent<Animator>()->SetController(_lightController);
    look.Lamp(*light);
    door->_doors.emplace_back(light->GetComponent<Animator>());
    return door;
}

Elevator_Controller* BuildingBuilder::BuildCar(GameObject& shaft, const BuildingDescription::Shaft& s,
                                               const BuildingLook& look) {
    GameObject* go = _engine.CreateGameObject("Car", &shaft.transform());
    go->tag = "Elevator";
    // The car starts at the first floor listed, not the lowest: floors 5, 1, 9 put it on 5. Check
    // refuses an empty list, so front() has an element.
    go->transform().SetLocalPosition(
        {0, static_cast<float>(Global_Functions::CalculateHeight(s.floors.front())), CarDepth});
    Elevator_Controller* car =
        s.zidivur ? go->AddComponent<Zidivur_Elevator_Controller>() : go->AddComponent<Elevator_Controller>();
    // Speed and capacity are optional; without them the controller's own defaults stay.
    if (s.speed) car->_speed = *s.speed;
    if (s.capacity) car->LiftCapacity = *s.capacity;

    auto* riders = go->AddComponent<BoxCollider>();
    riders->isTrigger = true;
    riders->size = {PlatformSize, 2.0f, PlatformSize};
    // Centred at half its height of 2, so the volume rises from the car's floor, over the same 1.4
    // square as the platform.
    riders->center = {0, 1.0f, 0};
    auto* platform = go->AddComponent<NavSurface>();
    platform->size = {PlatformSize, PlatformSize};
    look.Cabin(*go, DoorWidth + 0.3f, PlatformSize, -CarDepth);

    GameObject* outside = _engine.CreateGameObject("OutsideLink", &go->transform());
    // In the car's space the door line is at z -1.2, so this end lies at -1.6, which is 0.4 out on
    // the storey. The inside end stays at the car's centre. Both are children of the car and
    // travel with it.
    outside->transform().SetLocalPosition({0, 0, -CarDepth - LandingOffset});
    GameObject* inside = _engine.CreateGameObject("InsideLink", &go->transform());
    car->_outsideLink = outside;
    car->_insideLink = inside;

    // Passengers cross the door line only over this link; the shaft keeps it off
    // unless the car stands open.
    GameObject* threshold = _engine.CreateGameObject("Threshold", &go->transform());
    threshold->tag = "NavMeshLink";
    threshold->transform().SetLocalPosition({0, 0, -CarDepth});
    auto* link = threshold->AddComponent<NavLink>();
    link->startObject = outside;
    link->endObject = inside;
    link->SetEnabled(false);
    auto* linkVolume = threshold->AddComponent<BoxCollider>();
    linkVolume->isTrigger = true;
    // The whole link, so a rider stepping out counts as on it from the car's centre.
    linkVolume->size = {DoorWidth - 0.4f, 2.0f, CarDepth + LandingOffset};
    // From the threshold the volume spans z -0.4 (the outside end) to 1.2 (the car's centre):
    // length 1.6, centre 0.4.
    linkVolume->center = {0, 1.0f, (CarDepth - LandingOffset) / 2};

    GameObject* textSpawn = _engine.CreateGameObject("TextSpawn", &go->transform());
    // Over the door line and 2.6 above the car's floor, just clear of the 2.4 high door; as a
    // child of the car it follows it from storey to storey.
    textSpawn->transform().SetLocalPosition({0, TextSpawnHeight, -CarDepth});
    car->_textSpawn = textSpawn;
    car->_elevatorNotif = FloatingText::Make("ElevatorNotice", FloatingText::NoticeSize);
    car->_Score = FloatingText::Make("ElevatorPoints");
    return car;
}
