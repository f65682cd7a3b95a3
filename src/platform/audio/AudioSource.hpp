#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"

class AudioService;

// Plays a clip through a mixer group. Play() restarts from the beginning.
// A source without a clip, or whose object is destroyed or made inactive,
// does not play. Time runs in real (unscaled) seconds: pausing the game does
// not pause sounds; whoever wants silence while paused mutes its source.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback rate; the clip lasts length / pitch
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;  // starts its clip whenever it is enabled (the menu music does)
    std::string outputGroup = "Master";

    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip.
    double time() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioService;
    uint64_t _voice = 0;  // the backend voice while playing, else 0
};
