#pragma once
#include "level/BotView.hpp"
#include "scenes/LevelSceneBuilder.hpp"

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
    const LevelSceneBuilder::Built& _level;
};
