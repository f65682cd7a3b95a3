/*
 * Supplies tests with an engine whose input is scripted and a recorder for action callbacks. The
 * members build on one another: the input system comes from the engine, the scripted backend from
 * the input system. A test passes an action to Watch, and its notices then land in the log as
 * plain text.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/Touch_Controls.hpp"
#include "platform/core/EngineFixture.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInputBackend.hpp"

// An engine with a scripted input backend and the game's touch wrapper; Watch
// records an action's notices as "label phase value".
class InputTest : public EngineTest {
protected:
    InputSystem& input = engine.Service<InputSystem>();
    // Needs input above it, since members are initialised in the order they are declared.
    ScriptedInputBackend& script = input.UseBackend<ScriptedInputBackend>();
    Touch_Controls controls;
    std::vector<std::string> log;

    static std::string Text(const InputValue& v) {
        char buf[64];
        // %g drops trailing zeros: an amount of 1 reads "1", a vector of 0.5 and 0 reads
        // "(0.5,0)".
        if (v.type == ControlType::Button)
            std::snprintf(buf, sizeof buf, "%g", v.amount);
        else
            std::snprintf(buf, sizeof buf, "(%g,%g)", v.vector.x, v.vector.y);
        return buf;
    }
    static const char* PhaseName(InputActionPhase p) {
        switch (p) {
            case InputActionPhase::Started:
                return "started";
            case InputActionPhase::Performed:
                return "performed";
            case InputActionPhase::Canceled:
                return "canceled";
            default:
                return "?";
        }
    }
    void Watch(InputAction& action, const std::string& label) {
        // Each callback keeps its own copy of label but reaches the log through this, so the
        // fixture must outlive any action that can still fire.
        for (ActionCallbackList* list : {&action.started, &action.performed, &action.canceled})
            list->Subscribe([this, label](const CallbackContext& c) {
                log.push_back(label + " " + PhaseName(c.phase) + " " + Text(c.value));
            });
    }
    using Log = std::vector<std::string>;
};
