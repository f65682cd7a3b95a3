#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.hpp"
#include "scenes/BuildingDescription.hpp"
#include "scenes/BuildingLook.hpp"

class AnimatorController;
class Colours_Assigner;
class Elevator_Controller;
class Elevator_Door;
class Engine;
class GameObject;
class Global_Floor_Manager;
class Individual_Floor_Manager;
class Shaft_Controller;
class Space_Elevator_Controller;
class Space_Elevator_Door;

// Turns a BuildingDescription into the building part of a level scene: the manager
// object (tag "GameManager") with the floor registry, one floor object per storey
// (trigger volume, walkable surface, exit points), and per shaft its landing doors
// (layer 7, collider, door animator, indicator light, arrow) and its car (tag
// "Elevator", trigger, moving platform, threshold link, floating-text templates);
// the final building's orbital lift on its 50th floor (OrbitalLiftBuilder); and the
// colour assigner of its materials.
class BuildingBuilder {
public:
    struct ShaftParts {
        Ref<Shaft_Controller> shaft;
        Ref<Elevator_Controller> car;           // null for a shaft without a car
        std::vector<Ref<Elevator_Door>> doors;  // door index order
    };
    struct Built {
        Ref<GameObject> manager;
        Ref<Global_Floor_Manager> registry;
        // On the manager, before any door: it paints `paint` at the first frame, ahead of
        // the doors that take copies of it. Paints nothing until given a palette.
        Ref<Colours_Assigner> colours;
        std::vector<Ref<Individual_Floor_Manager>> floors;  // element k - 1 is floor k
        std::vector<ShaftParts> shafts;
        LevelPaint paint;  // the shared materials it is drawn with, for the scene's assigner to paint
        Ref<Space_Elevator_Controller> orbitalLift;  // the final building's only
        Ref<Space_Elevator_Door> orbitalLiftDoor;
    };

    // Loads the door and indicator animators from `animDir` (throws AssetError on a bad asset).
    // Buildings built with one `paint` share its materials, so one assigner colours them all
    // (the menu's row of buildings).
    BuildingBuilder(Engine& engine, const std::filesystem::path& animDir, LevelPaint paint = LevelPaint::Make());

    // The colour assigner of the scene that shows the building (a level's by default; the
    // start screen and the menu bring their variants), added to its manager object.
    using Assigner = std::function<Colours_Assigner*(GameObject& manager)>;
    static Colours_Assigner* LevelAssigner(GameObject& manager);

    // Throws std::invalid_argument, naming the field, for a description that cannot stand.
    Built Build(const BuildingDescription& d, const Assigner& assigner = LevelAssigner);

private:
    static void Check(const BuildingDescription& d);
    GameObject* BuildFloor(const BuildingDescription& d, int floor, float doorLineZ, float backZ,
                           const BuildingLook& look);
    ShaftParts BuildShaft(const BuildingDescription::Shaft& s, int index, Built& built, const BuildingLook& look);
    Elevator_Door* BuildDoor(GameObject& shaft, int floor, const BuildingLook& look);
    Elevator_Controller* BuildCar(GameObject& shaft, const BuildingDescription::Shaft& s, const BuildingLook& look);

    Engine& _engine;
    std::shared_ptr<const AnimatorController> _doorController;
    std::shared_ptr<const AnimatorController> _lightController;
    std::shared_ptr<const AnimatorController> _orbitalDoorController;
    LevelPaint _paint;
};
