#pragma once
#include <cstdint>

struct AudioClip;

// What a sound device does for the AudioService. Voices are numbered by the
// service; gains are linear (volume x mixer x listener).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Start(uint64_t voice, const AudioClip& clip, float gain, float pitch, bool loop) = 0;
    virtual void Update(uint64_t voice, float gain, float pitch, bool loop) = 0;
    virtual void Stop(uint64_t voice) = 0;
    virtual bool IsPlaying(uint64_t voice) const = 0;
    virtual double Position(uint64_t voice) const = 0;  // seconds into the clip
    // Called once per frame with the real time that passed.
    virtual void Advance(double unscaledSeconds) = 0;
};
