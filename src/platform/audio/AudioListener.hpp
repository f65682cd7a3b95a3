#pragma once
#include "platform/core/Component.hpp"

// Where the game is heard from (the camera). Sounds are not positional, so
// only the first active listener matters, and only to backends that pan.
class AudioListener : public Component {
public:
    float volume = 1;  // overall gain on top of the mixer

protected:
    void Awake() override;
};
