#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/math/AnimationCurve.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"

// What a building's level adds to the building itself: spawning, passenger kinds,
// camera, stars, lights, palette and scenery. Plain data, part of BuildingDescription.
struct LevelDescription {
    struct IntPair {
        int x = 0;
        int y = 0;
    };
    struct Camera {
        Vector3 rig{0, 9, -40};  // the camera looks along +z from here
        float startSize = 18;    // orthographic size before the opening move
        Vector2 CameraValues{3.15f, 13.0f};
        AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
        float speed = 0.5f;
    };
    struct Lights {
        bool centred = false;
        Vector3 key{50, -30, 0};  // Euler angles in degrees
        Vector3 fill{30, 40, 0};
    };
    struct Scenery {
        enum class Kind { Prop, Turbine, MetalDetector };
        Kind kind = Kind::Prop;
        Vector3 position;
        Vector3 size{1, 1, 1};          // Prop
        Color colour = Color::White();  // Prop: body
        std::string litColour;          // MetalDetector: its lamp's flash, an HTML colour text
        float rotationSpeed = 0;        // Turbine, degrees per second
    };

    std::string name;
    std::vector<Vector2> spawnPoints;  // (x, z) per floor of the play range, lowest first
    std::vector<int> spawnFrequency;   // parallel to spawnPoints
    std::vector<std::string> NPC;      // passenger kind names; the last is the first passenger
    std::string VIP = "VIP";
    IntPair timeBetweenSpawns{3, 15};
    IntPair timeBetweenVIPSpawns{25, 35};
    Camera camera;
    std::array<int, 3> stars{5, 15, 30};
    Lights lights;
    std::string palette;  // a palette of assets/palettes/ by name; empty: the default colours
    std::vector<Scenery> scenery;
};
