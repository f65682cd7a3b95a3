#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Mono PCM samples in -1..1 at a sample rate. A deferred clip (long music, made from a
// recipe) knows its length at once and makes its samples the first time a backend asks
// for them, so loading many long sounds costs nothing until one plays.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    // Read through Samples(): a deferred clip fills them there (hence mutable).
    mutable std::vector<float> samples;

    AudioClip() = default;
    AudioClip(std::string name_, int rate, size_t count, std::function<std::vector<float>()> make)
        : name(std::move(name_)), sampleRate(rate), _count(count), _make(std::move(make)) {}

    // The samples, made now if they were deferred.
    const std::vector<float>& Samples() const {
        if (_make) {
            samples = _make();
            _make = nullptr;
        }
        return samples;
    }
    bool deferred() const { return static_cast<bool>(_make); }

    // Seconds at pitch 1.
    double length() const {
        const size_t count = _make ? _count : samples.size();
        return sampleRate > 0 ? static_cast<double>(count) / sampleRate : 0.0;
    }

private:
    size_t _count = 0;
    mutable std::function<std::vector<float>()> _make;
};
