#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Template.hpp"

// A sound cue's template: a source with its clip on a mixer group, and a Sound that
// plays it once and removes the copy (a Preserved_Sound for a cue heard across a
// change of scene).
namespace SoundCue {
enum class Heard { InScene, AcrossLoad };
Template Make(const std::string& name, std::shared_ptr<const AudioClip> clip, const char* group, float volume,
              Heard heard = Heard::InScene);
}  // namespace SoundCue
