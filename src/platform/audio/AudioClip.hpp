#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Mono PCM samples in -1..1 at a sample rate. A clip may leave its samples to be made when
// they are first needed (a recipe's synthesis, see AudioRecipe::RenderWhenHeard): a run
// with sound off, or one that never plays the clip, never pays for them, while its length
// is known from the start.
struct AudioClip {
public:
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // as given; a deferred clip's are in pcm()

    // The samples, made now if they were deferred.
    const std::vector<float>& pcm() const {
        if (!_deferred) return samples;
        if (_make) {
            _made = _make();
            _make = nullptr;
        }
        return _made;
    }
    // `make` must give exactly `frames` samples.
    void Defer(size_t frames, std::function<std::vector<float>()> make) {
        _deferred = true;
        _deferredFrames = frames;
        _make = std::move(make);
    }
    size_t frames() const { return _deferred ? _deferredFrames : samples.size(); }

    // Seconds at pitch 1.
    double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }

private:
    // The engine plays sounds from its one thread, so making them on first use needs no lock.
    bool _deferred = false;
    size_t _deferredFrames = 0;
    mutable std::function<std::vector<float>()> _make;
    mutable std::vector<float> _made;
};
