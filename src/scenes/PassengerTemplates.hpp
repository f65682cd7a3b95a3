#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Template.hpp"

class AnimatorController;
class GameObject;
class NPC;
class NPC_UI;

// The parts every passenger template is made of: a collider and a navigation agent
// on the root, an animator fed "Forward" and "Move", the link mover, the root-motion
// synchroniser (when the controller moves the root), a `skin` body with its own
// material carrying "_Fill" and "_Value", and the floating indicator.
struct PassengerParts {
    std::shared_ptr<const AnimatorController> controller;  // null: no clips, the agent moves the body
    Template score;                                        // the floating "-1" notice
    Template characterNoise;                               // made when the indicator appears; may be empty
    float speed = 2.5f;
    float acceleration = 8;
    float stoppingDistance = 0.1f;
    float radius = 0.3f;
    // Adds the indicator's component to the arrow; empty: the plain NPC_UI.
    std::function<NPC_UI*(GameObject& arrow)> indicator;
};

// Figures light themselves this much beside the scene's lights ("_SelfLight"), so the sides
// the camera sees, which the key light misses, show their colours as the lobby wall
// behind them shows its own.
constexpr float FigureSelfLight = 1.0f;

// Adds the passenger kind's component to the root and answers it.
using PassengerKind = std::function<NPC*(GameObject& root)>;

Template MakePassenger(std::string name, PassengerParts parts, PassengerKind kind);
// The ordinary passenger: the base behaviour with no special rules.
Template MakeOrdinaryPassenger(PassengerParts parts);
