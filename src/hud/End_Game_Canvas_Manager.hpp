#pragma once
#include "platform/core/Component.hpp"

// PLACEHOLDER until the end-of-level card lands: declared so the level's touch
// handling can forward taps after the end. No scene carries it yet.
class End_Game_Canvas_Manager : public Component {
public:
    void TapToSkip() {}
};
