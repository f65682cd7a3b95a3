#pragma once
#include <memory>

#include "platform/core/Ref.hpp"
#include "scenes/BuildingDescription.hpp"
#include "scenes/LevelPaint.hpp"

class AnimatorController;
class Engine;
class GameObject;
class IFM_Level_50;
class Space_Elevator_Controller;
class Space_Elevator_Door;

// The final building's orbital lift on floor 50: the cabin (trigger volume, its own
// walkable floor that rises with it, standing points), its door in the front face
// with the threshold into the cabin, the loading zones on the floor, the one-shot
// effects, and its look: a glass cabin on a pad, riding a tether into the sky.
class OrbitalLiftBuilder {
public:
    struct Built {
        Ref<Space_Elevator_Controller> lift;
        Ref<Space_Elevator_Door> door;
    };

    OrbitalLiftBuilder(Engine& engine, std::shared_ptr<const AnimatorController> doorController, LevelPaint paint)
        : _engine(engine), _doorController(std::move(doorController)), _paint(std::move(paint)) {}

    Built Build(const BuildingDescription::OrbitalLift& lift, IFM_Level_50& floor);

private:
    GameObject* BuildDoor(GameObject& cabin, const BuildingDescription::OrbitalLift& lift, IFM_Level_50& floor);
    void Dress(GameObject& cabin, Vector2 size) const;
    void Tether(const BuildingDescription::OrbitalLift& lift, float floorHeight) const;

    Engine& _engine;
    std::shared_ptr<const AnimatorController> _doorController;
    LevelPaint _paint;
};
