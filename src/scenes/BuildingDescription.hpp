#pragma once
#include <optional>
#include <vector>

#include "platform/math/Vector3.hpp"
#include "scenes/LevelDescription.hpp"

// What a building is made of: storeys, play range, shafts and their cars. Plain data,
// filled by code (tests) or by the building file loader, turned into a scene by
// BuildingBuilder.
struct BuildingDescription {
    struct Floor {
        bool SingleRallyPoint = false;
        // Exit points, as offsets from the storey's origin (x, z; y above the floor).
        // A storey without any is scenery: it never records characters.
        std::vector<Vector3> exitPoints;
    };

    struct Shaft {
        std::vector<int> floors;  // floors served, in door order; the car starts at the first
        float x = 0;              // world x of the shaft; the building faces -z
        float z = 0;              // depth of the landing doors; the car stands behind them
        std::optional<float> speed;     // car speed, units per second (default 5)
        std::optional<int> capacity;    // riders at which crowding begins (default 6)
        bool zidivur = false;           // the car grants the never-sent achievement
        bool hasCar = true;             // a shaft without a car is out of play
    };

    int storeys = 2;
    int floorsThruLow = 1;   // lowest floor a passenger may want
    int floorsThruHigh = 2;  // highest floor a passenger may want
    float width = 20;        // storey extent along x, centred on x = 0
    float depth = 8;         // storey extent along z, centred on z = 0
    std::vector<Floor> floors;  // element k - 1 describes floor k; missing ones get defaults
    std::vector<Shaft> shafts;
    LevelDescription level;  // spawning, camera, stars, lights, palette: the level on top
};
