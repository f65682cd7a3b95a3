#pragma once
#include <map>

#include "platform/audio/AudioBackend.hpp"

// No device, but the clock still runs: a voice plays for its clip's length
// divided by its pitch (for ever when looping), then stops.
class NullAudioBackend final : public AudioBackend {
public:
    void Start(uint64_t voice, const AudioClip& clip, float gain, float pitch, bool loop) override;
    void Update(uint64_t voice, float gain, float pitch, bool loop) override;
    void Stop(uint64_t voice) override { _voices.erase(voice); }
    bool IsPlaying(uint64_t voice) const override { return _voices.count(voice) != 0; }
    double Position(uint64_t voice) const override;
    void Advance(double unscaledSeconds) override;

private:
    struct Voice {
        double length;
        double position = 0;
        float pitch;
        bool loop;
    };
    std::map<uint64_t, Voice> _voices;
};
