#pragma once
#include <vector>

#include "bot/BotView.hpp"
#include "platform/core/Ref.hpp"
#include "scenes/LevelSceneBuilder.hpp"

class Elevator_Door;
class NPC;

// Reads what a player sees on screen into a BotView: car positions and doors,
// lit floor indicators, the call arrows, and who stands waiting at which door.
// It only looks; it changes nothing.
class BotEyes {
public:
    explicit BotEyes(const LevelSceneBuilder::Built& level) : _level(level) {}
    BotView Look(double time) const;

    // A passenger counts as waiting at a door when it stands this close to the door's entrance point.
    static constexpr float WaitingReach = 3.0f;

private:
    static bool NearDoor(const NPC& p, const Elevator_Door& door);
    bool NearAnyDoor(const NPC& p) const;
    // Passengers who can ride straight on gather at the first door of a floor marked as a rally point.
    bool AtRallyPoint(const NPC& p) const;
    // Whether a shaft with these doors runs from the floor in the direction a passenger's arrow points.
    static bool ServesDirection(const std::vector<Ref<Elevator_Door>>& doors, int floor, bool up);
    const LevelSceneBuilder::Built& _level;
};
