/*
 * Passes play and stop requests to the AudioService, which sets the voice number kept in each
 * source; the queries answer false or 0 when there is no service.
 */
#include "platform/audio/AudioSource.hpp"

#include "platform/audio/AudioService.hpp"
#include "platform/core/GameObject.hpp"

namespace {
// Stopping must not create the service (sources also stop while the engine shuts down).
AudioService* Existing() { return Engine::hasCurrent() ? Engine::current().FindService<AudioService>() : nullptr; }
}  // namespace

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    Engine::current().Service<AudioService>().Play(*this);
}

void AudioSource::Stop() {
    if (auto* s = Existing()) s->Stop(*this);
}

bool AudioSource::isPlaying() const {
    auto* s = Existing();
    return s && s->IsPlaying(*this);
}

double AudioSource::time() const {
    auto* s = Existing();
    return s && s->IsPlaying(*this) ? s->backend().Position(_voice) : 0.0;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
// Stopping again after OnDisable does no harm: the voice is 0 by then and the service returns at
// once.
void AudioSource::OnDestroy() { Stop(); }
