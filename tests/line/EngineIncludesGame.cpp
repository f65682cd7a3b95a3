// Must not compile: an engine file that reaches into the game. The first include
// resolves (the engine sees itself); the second must not.
#include "building/Elevator_Controller.hpp"
#include "platform/core/Engine.hpp"
