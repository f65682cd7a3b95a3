/*
 * Ties sources to backend voices by number. Play gives a source a fresh number and lists it in
 * _playing; Stop and Step take it off again and reset its _voice to 0, which means no voice. The
 * backend and the mixer are never null, since each setter replaces null with a default.
 */
#include "platform/audio/AudioService.hpp"

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/core/GameObject.hpp"

AudioService::AudioService(Engine& engine)
    : _engine(engine), _backend(std::make_unique<NullAudioBackend>()), _mixer(std::make_shared<AudioMixer>()) {
    _engine.AddStage(Stage::Input, [this] { Step(); });
}

AudioService::~AudioService() = default;

void AudioService::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Voices mean nothing to the new device. A one-shot that was playing stops; a
    // loop (music, ambience) starts again on the new device, as a browser page
    // that gets its sound only after the player's first touch needs.
    std::vector<Ref<AudioSource>> loops;
    for (const auto& ref : _playing) {
        if (!ref) continue;
        _backend->Stop(ref->_voice);
        ref->_voice = 0;
        if (ref->loop) loops.push_back(ref);
    }
    // The list and the sources' numbers must be cleared before the loops restart: Play adds to
    // _playing, and its Stop would otherwise send old numbers to the new backend.
    _playing.clear();
    _backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    for (const auto& ref : loops)
        if (ref) Play(*ref);
}

void AudioService::SetMixer(std::shared_ptr<AudioMixer> mixer) {
    _mixer = mixer ? std::move(mixer) : std::make_shared<AudioMixer>();
}

void AudioService::Register(AudioListener* l) { _listeners.emplace_back(l); }

float AudioService::ListenerVolume() {
    std::erase_if(_listeners, [](const Ref<AudioListener>& l) { return !l; });
    // The first registered listener that is active decides; with none the volume is 1.
    for (const auto& l : _listeners)
        if (l->isActiveAndEnabled()) return l->volume;
    return 1;
}

float AudioService::EffectiveGain(const AudioSource& s) {
    if (s.mute) return 0;
    return s.volume * _mixer->GroupGain(s.outputGroup) * ListenerVolume();
}

void AudioService::Play(AudioSource& s) {
    Stop(s);
    if (!s.clip) return;
    const uint64_t voice = _nextVoice++;
    _backend->Start(voice, *s.clip, EffectiveGain(s), s.pitch, s.loop);
    // A backend may decline a clip, as the null one does at length 0; the source then keeps voice
    // 0.
    if (!_backend->IsPlaying(voice)) return;
    s._voice = voice;
    _playing.emplace_back(&s);
}

void AudioService::Stop(AudioSource& s) {
    if (s._voice == 0) return;
    _backend->Stop(s._voice);
    s._voice = 0;
    std::erase_if(_playing, [&s](const Ref<AudioSource>& r) { return !r || r.get() == &s; });
}

bool AudioService::IsPlaying(const AudioSource& s) const { return s._voice != 0 && _backend->IsPlaying(s._voice); }

void AudioService::Step() {
    // Ended voices are dropped before the update, so the last loop meets only live sources that
    // still play.
    _backend->Advance(_engine.time().unscaledDeltaTime);
    std::erase_if(_playing, [this](const Ref<AudioSource>& r) {
        if (!r) return true;
        if (_backend->IsPlaying(r->_voice)) return false;
        r->_voice = 0;
        return true;
    });
    for (const auto& r : _playing) _backend->Update(r->_voice, EffectiveGain(*r), r->pitch, r->loop);
}
