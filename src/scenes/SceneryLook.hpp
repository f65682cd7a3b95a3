#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.hpp"
#include "scenes/BuildingDescription.hpp"
#include "scenes/LevelPaint.hpp"

class Colours_Assigner;
class Janitor_Positioner;
class Engine;
class GameObject;

// What stands around the building: the post-processing glow and the two fog volumes
// (on the level manager's object and wired into its colour assigner, which tints and
// places them), the ground, a skyline of blocks fading into the background behind the
// building, the wind turbines and metal detector gates with their behaviour, and the
// row of janitors.
namespace SceneryLook {
void Atmosphere(GameObject& manager, Colours_Assigner& colours, const LevelPaint& paint, const BuildingDescription& d);
void Ground(Engine& engine, const BuildingDescription& d, const LevelPaint& paint);
void Skyline(Engine& engine, const BuildingDescription& d, const LevelPaint& paint);
// A vertical-axis turbine turning at `degreesPerSecond`.
void Turbine(GameObject& turbine, float degreesPerSecond);
// A walk-through gate whose lamp flashes `litColour` (an HTML colour) as someone passes.
void MetalDetector(GameObject& gate, const std::string& litColour);
// The janitors' row: one figure with a broom at each spot (spot k for building k + 1),
// under `holder`, which gets the Janitor_Positioner that shows the one for the building
// last played. For the menu scene, with a spot at the foot of each building.
Janitor_Positioner* JanitorRow(GameObject& holder, const std::vector<Vector3>& spots);
}  // namespace SceneryLook
