#pragma once
#include <array>
#include <optional>
#include <vector>

#include "platform/math/AnimationCurve.hpp"
#include "platform/math/Vector2.hpp"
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
        std::vector<int> floors;      // floors served, in door order; the car starts at the first
        float x = 0;                  // world x of the shaft; the building faces -z
        float z = 0;                  // depth of the landing doors; the car stands behind them
        std::optional<float> speed;   // car speed, units per second (default 5)
        std::optional<int> capacity;  // riders at which crowding begins (default 6)
        bool zidivur = false;         // the car grants the never-sent achievement
        bool hasCar = true;           // a shaft without a car is out of play
    };

    // The final building's orbital lift: a cabin on floor 50 that takes the passengers
    // waiting there aboard at the end of a won level and rises out of the scene.
    struct OrbitalLift {
        static constexpr int Floor = 50;
        Vector2 position{0, 0};                // the cabin's centre on the floor (x, z)
        Vector2 size{2.8f, 2.8f};              // its footprint (x by z); its door is in the front face
        std::vector<Vector2> insidePoints;     // standing points, relative to the cabin's centre
        std::vector<Vector2> loadingZones;     // where arriving passengers queue (x, z on the floor)
        std::array<AnimationCurve, 3> ascent;  // the three ascent stages, each reaching 1 at 1
        AnimationCurve cameraRise;             // the camera's rise and zoom-out to show the lift
        AnimationCurve cameraFollow;           // its follow of the ascending lift
    };

    int storeys = 2;
    int floorsThruLow = 1;      // lowest floor a passenger may want
    int floorsThruHigh = 2;     // highest floor a passenger may want
    float width = 20;           // storey extent along x, centred on x = 0
    float depth = 8;            // storey extent along z, centred on z = 0
    std::vector<Floor> floors;  // element k - 1 describes floor k; missing ones get defaults
    std::vector<Shaft> shafts;
    std::optional<OrbitalLift> orbitalLift;  // only the final building has one
    LevelDescription level;                  // spawning, camera, stars, lights, palette: the level on top
};
