#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Ref.hpp"

class AudioListener;
class AudioSource;

// Sound for the engine: one mixer, one backend (the null one until a device
// backend is set), the playing sources. At Stage::Input, first thing in a frame,
// it advances the backend by the unscaled frame time (sound runs in real time,
// also while the game is paused), forgets voices that have ended, and pushes
// every playing source's current gain and pitch to the backend.
class AudioService : public EngineService {
public:
    explicit AudioService(Engine& engine);
    ~AudioService() override;

    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *_backend; }

    // The game's mixer; a fresh engine has one with only "Master" until a mixer asset is set.
    const std::shared_ptr<AudioMixer>& mixer() const { return _mixer; }
    void SetMixer(std::shared_ptr<AudioMixer> mixer);

    void Register(AudioListener* l);

    // The gain the source plays at now (volume x group x listener, 0 when muted).
    float EffectiveGain(const AudioSource& s);

private:
    friend class AudioSource;
    void Play(AudioSource& s);
    void Stop(AudioSource& s);
    bool IsPlaying(const AudioSource& s) const;
    void Step();
    float ListenerVolume();

    Engine& _engine;
    std::unique_ptr<AudioBackend> _backend;
    std::shared_ptr<AudioMixer> _mixer;
    std::vector<Ref<AudioSource>> _playing;
    std::vector<Ref<AudioListener>> _listeners;
    uint64_t _nextVoice = 1;
};
