#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"

// A sound described as synthesis steps (assets/audio/<name>.json, format in
// docs/audio.md): segments laid one after another (or at given start times),
// each a tone or noise with an attack/decay/sustain/release envelope, mixed
// and rendered to PCM at load.
class AudioRecipe {
public:
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    struct Segment {
        Wave wave = Wave::Sine;
        double start = -1;         // seconds; < 0: right after the previous segment
        double duration = 0.1;     // seconds (> 0)
        double frequency = 440;    // Hz at the start (noise: the low-pass cut-off)
        double frequencyEnd = -1;  // Hz at the end (glide); < 0: same as frequency
        double volume = 1;         // 0..1
        double attack = 0.005, decay = 0, sustain = 1, release = 0.02;  // seconds, level 0..1, seconds
        int repeat = 1;  // copies, each `interval` seconds after the one before
        double interval = 0;
    };
    // Bounds that keep a player-edited recipe from asking for unbounded memory.
    static constexpr double kMaxSeconds = 120;
    static constexpr size_t kMaxSegmentCopies = 20000;
    // What rendering may cost: the sum over every copy of its samples.
    static constexpr long kMaxRenderedSamples = 20'000'000;

    // Throw AssetError (file, JSON pointer, what was expected) on a bad recipe.
    static AudioRecipe Load(const std::filesystem::path& file);
    static AudioRecipe Parse(std::string_view json, const std::string& file);

    std::string name;
    int sampleRate = 22050;
    double gain = 1;     // applied to the mix, which is then clipped to -1..1
    double length = -1;  // seconds; < 0: the end of the last segment
    uint32_t seed = 1;   // noise is deterministic per recipe
    std::vector<Segment> segments;

    // The clip with its length known now and its samples synthesised when first needed (played
    // through a real output): most of a level's sounds are never heard in a headless or silent run.
    std::shared_ptr<const AudioClip> RenderWhenHeard() const;
    size_t Frames() const;
    std::vector<float> RenderSamples() const;
};
