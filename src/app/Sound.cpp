#include "app/Sound.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Random.hpp"

void Sound::Start() { StartCoroutine(PlayThenRemove()); }

Routine Sound::PlayThenRemove() {
    if (!SoundBucket.empty() && _as) {
        // A single clip is no choice: leave the run's random sequence alone.
        const size_t pick = SoundBucket.size() > 1 ? Random::Range(0, static_cast<int>(SoundBucket.size())) : 0;
        _as->clip = SoundBucket[pick];
    }
    if (_as) _as->Play();
    while (_as && _as->isPlaying()) co_await NextFrame{};
    Object::Destroy(gameObject());
}
