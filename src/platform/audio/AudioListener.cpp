/*
 * Registers a listener with the current engine's AudioService on waking.
 */
#include "platform/audio/AudioListener.hpp"

#include "platform/audio/AudioService.hpp"

void AudioListener::Awake() { Engine::current().Service<AudioService>().Register(this); }
