#pragma once
#include <memory>

#include "platform/math/Color.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

class Engine;
class GameObject;

// A toy building for looking at the renderer: storeys with slabs and back walls, a
// lift shaft with its car and landing doors, passengers, lights, fog, bloom and a HUD.
// Built only from engine render and UI data; no game code.
class Diorama {
public:
    struct Options {
        int storeys = 4;
        int figures = 7;   // spread over the storeys
        bool hud = true;
    };
    static void Build(Engine& engine, const Options& options);
};
