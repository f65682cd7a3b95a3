#pragma once
#include "app/Sound.hpp"

// A sound cue that survives a scene change, so a cue played just before one
// (restart, leave) is heard to its end.
class Preserved_Sound : public Sound {
protected:
    // Marked when created, not at its first frame: a scene load asked for in the
    // cue's own frame happens before that first frame.
    void Awake() override;
};
