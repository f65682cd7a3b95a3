#pragma once
#include "platform/math/Color.hpp"
#include "scenes/BuildingDescription.hpp"

class Engine;
class GameObject;

// What stands around the building: the post-processing glow tinted by the palette and
// the fog over the roof (on the level manager's object, where the palette expects them),
// a skyline of blocks fading into the background behind the building, and the looks of
// the wind turbine and the metal detector gate.
namespace SceneryLook {
void Atmosphere(GameObject& manager, const BuildingDescription& d);
void Skyline(Engine& engine, const BuildingDescription& d);
void Turbine(GameObject& turbine);
void MetalDetector(GameObject& gate, Color flash);
}  // namespace SceneryLook
