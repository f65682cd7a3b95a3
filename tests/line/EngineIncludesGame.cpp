// Must not compile: an engine file that reaches into the game. The first include
// resolves (the engine sees itself); the second must not.
#include "platform/core/Engine.hpp"
#include "building/Elevator_Controller.hpp"
