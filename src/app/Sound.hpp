#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

class AudioSource;

// A played sound cue: from its first frame it plays one clip of its bucket
// (or the source's own clip when the bucket is empty), then removes its object
// once the source has stopped.
class Sound : public Component {
public:
    std::vector<std::shared_ptr<const AudioClip>> SoundBucket;
    Ref<AudioSource> _as;

protected:
    void Start() override;

private:
    Routine PlayThenRemove();
};
