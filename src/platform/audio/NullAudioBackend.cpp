/*
 * Keeps a position for each voice and moves it by the elapsed time multiplied by the pitch, so
 * sounds end on time without a device.
 */
#include "platform/audio/NullAudioBackend.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.hpp"

void NullAudioBackend::Start(uint64_t voice, const AudioClip& clip, float, float pitch, bool loop) {
    if (clip.length() <= 0) return;  // nothing to play: never playing
    // A negative pitch becomes 0, at which the position stands still and the voice does not end.
    _voices[voice] = Voice{clip.length(), 0, std::max(pitch, 0.0f), loop};
}

void NullAudioBackend::Update(uint64_t voice, float, float pitch, bool loop) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    it->second.pitch = std::max(pitch, 0.0f);
    it->second.loop = loop;
}

double NullAudioBackend::Position(uint64_t voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? 0.0 : it->second.position;
}

void NullAudioBackend::Advance(double seconds) {
    for (auto it = _voices.begin(); it != _voices.end();) {
        Voice& v = it->second;
        v.position += seconds * v.pitch;
        if (v.position < v.length) {
            ++it;
        } else if (v.loop) {
            // fmod keeps the overshoot, even over several rounds: position 4.5 in a clip of 2 s
            // becomes 0.5.
            v.position = std::fmod(v.position, v.length);
            ++it;
        } else {
            it = _voices.erase(it);
        }
    }
}
