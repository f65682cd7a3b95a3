#pragma once
#include <string>
#include <vector>

#include "scenes/BuildingDescription.hpp"

// The game's rules for a building, across its fields: what the floors, shafts,
// spawning and scoring must satisfy for every passenger to have a way to its
// floor and for every level to be winnable. The file loader checks the format
// (types, ranges, unknown fields, placement on the storey); this checks a
// description however it was made, and lists every rule broken, each at the
// JSON path of the field to mend (docs/buildings.md).
class BuildingValidator {
public:
    struct Violation {
        std::string path;      // JSON pointer, e.g. "/floors/3/exits"
        std::string expected;  // what the rule wants there
    };

    // The phone screen the levels are framed for (portrait).
    static constexpr float ScreenAspect = 540.0f / 960.0f;
    // A route is at most this many cars: passengers look two changes ahead, no further.
    static constexpr int MaxCarsPerRoute = 3;

    // What the building is for: one of the ten levels, or the tutorial, whose
    // passengers are its own scripted kinds and which earns no stars.
    enum class Use { Level, Tutorial };

    static std::vector<Violation> Check(const BuildingDescription& d, Use use = Use::Level);
};
