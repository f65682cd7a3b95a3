#pragma once
#include "platform/core/Component.hpp"

// PLACEHOLDER until the application manager lands: declared so achievements can
// already be logged by name. No scene carries it yet (no object is tagged
// "GameHasStarted"), so look-ups find nothing and nothing is logged.
class App_Manager : public Component {
public:
    void LogAchievement(int /*n*/) {}
};
