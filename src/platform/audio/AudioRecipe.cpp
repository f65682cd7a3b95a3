#include "platform/audio/AudioRecipe.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/JsonCursor.hpp"

namespace {

constexpr double kTau = 6.283185307179586;

AudioRecipe::Wave ParseWave(const JsonCursor& c) {
    const std::string w = c.String();
    if (w == "sine") return AudioRecipe::Wave::Sine;
    if (w == "square") return AudioRecipe::Wave::Square;
    if (w == "triangle") return AudioRecipe::Wave::Triangle;
    if (w == "saw") return AudioRecipe::Wave::Saw;
    if (w == "noise") return AudioRecipe::Wave::Noise;
    c.Fail("\"sine\", \"square\", \"triangle\", \"saw\" or \"noise\"");
}

// Envelope level at time t of a segment lasting d; the phases shrink together when they do not fit.
double Envelope(const AudioRecipe::Segment& s, double t) {
    double a = s.attack, dcy = s.decay, r = s.release;
    const double total = a + dcy + r;
    if (total > s.duration) {
        const double k = s.duration / total;
        a *= k, dcy *= k, r *= k;
    }
    if (t < a) return t / a;
    if (t < a + dcy) return 1 - (1 - s.sustain) * (t - a) / dcy;
    // Attack and decay always end before the release starts, so it falls from the sustain level.
    const double releaseAt = s.duration - r;
    if (t < releaseAt) return s.sustain;
    return r > 0 ? s.sustain * std::fmax(0.0, 1 - (t - releaseAt) / r) : 0.0;
}

// A small deterministic generator, so a recipe always renders the same noise.
struct NoiseSource {
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

}  // namespace

AudioRecipe AudioRecipe::Load(const std::filesystem::path& file) {
    return Parse(JsonCursor::ReadFile(file), file.string());
}

AudioRecipe AudioRecipe::Parse(std::string_view json, const std::string& file) {
    const nlohmann::json root = JsonCursor::ParseObject(json, file);
    const JsonCursor top(root, file);
    top.OnlyKeys({"name", "sampleRate", "gain", "length", "seed", "segments"});
    AudioRecipe r;
    r.name = top.String("name", std::filesystem::path(file).stem().string());
    if (auto c = top.Find("sampleRate")) {
        r.sampleRate = c->Integer();
        if (r.sampleRate < 8000 || r.sampleRate > 48000) c->Fail("a sample rate from 8000 to 48000");
    }
    r.gain = top.Number("gain", 1.0, 0, 4);
    r.length = top.Number("length", -1.0, 0.001, kMaxSeconds);
    if (auto c = top.Find("seed")) r.seed = static_cast<uint32_t>(c->NumberIn(1, 4294967295.0));

    const JsonCursor segments = top.At("segments");
    if (segments.Size() == 0) segments.Fail("at least one segment");
    double cursor = 0;
    size_t copies = 0;
    double samples = 0;
    for (size_t i = 0; i < segments.Size(); ++i) {
        const JsonCursor c = segments[i];
        c.OnlyKeys({"wave", "start", "duration", "frequency", "frequencyEnd", "volume", "attack", "decay", "sustain",
                    "release", "repeat", "interval"});
        Segment s;
        s.wave = c.Has("wave") ? ParseWave(c.At("wave")) : Wave::Sine;
        s.start = c.Number("start", -1.0, 0, kMaxSeconds);
        s.duration = c.Number("duration", 0.1, 0.001, kMaxSeconds);
        s.frequency = c.Number("frequency", 440.0, 1, 20000);
        s.frequencyEnd = c.Number("frequencyEnd", -1.0, 1, 20000);
        s.volume = c.Number("volume", 1.0, 0, 1);
        s.attack = c.Number("attack", 0.005, 0, kMaxSeconds);
        s.decay = c.Number("decay", 0.0, 0, kMaxSeconds);
        s.sustain = c.Number("sustain", 1.0, 0, 1);
        s.release = c.Number("release", 0.02, 0, kMaxSeconds);
        if (auto rep = c.Find("repeat")) {
            s.repeat = rep->Integer();
            if (s.repeat < 1) rep->Fail("a whole number of copies, at least 1");
        }
        s.interval = c.Number("interval", s.duration, 0.001, kMaxSeconds);
        copies += static_cast<size_t>(s.repeat);
        if (copies > kMaxSegmentCopies) c.Fail("at most " + std::to_string(kMaxSegmentCopies) + " segment copies in all");
        // Each limit alone still lets copies times duration ask for hours of work.
        samples += s.repeat * s.duration * r.sampleRate;
        if (samples > kMaxRenderedSamples)
            c.Fail("at most " + std::to_string(kMaxRenderedSamples) +
                   " samples to render in all (copies x duration x sample rate)");
        if (s.start < 0) s.start = cursor;
        const double end = s.start + (s.repeat - 1) * s.interval + s.duration;
        if (end > kMaxSeconds) c.Fail("a segment that ends within " + std::to_string(static_cast<int>(kMaxSeconds)) + " s");
        cursor = end;
        r.segments.push_back(s);
    }
    return r;
}

size_t AudioRecipe::Frames() const {
    double end = 0;
    for (const auto& s : segments) end = std::fmax(end, s.start + (s.repeat - 1) * s.interval + s.duration);
    const double seconds = std::fmin(length > 0 ? length : end, kMaxSeconds);
    return static_cast<size_t>(std::ceil(seconds * sampleRate));
}

std::shared_ptr<const AudioClip> AudioRecipe::RenderWhenHeard() const {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = sampleRate;
    clip->Defer(Frames(), [recipe = *this] { return recipe.RenderSamples(); });
    return clip;
}

std::vector<float> AudioRecipe::RenderSamples() const {
    std::vector<float> samples(Frames(), 0.0f);
    NoiseSource noise{seed ? seed : 1u};
    const double dt = 1.0 / sampleRate;
    for (const auto& s : segments) {
        const double f1 = s.frequencyEnd > 0 ? s.frequencyEnd : s.frequency;
        // Noise is low-passed at `frequency`: a one-pole filter coefficient.
        const double alpha = 1 - std::exp(-kTau * s.frequency * dt);
        for (int copy = 0; copy < s.repeat; ++copy) {
            const double start = s.start + copy * s.interval;
            const size_t first = static_cast<size_t>(std::ceil(start * sampleRate));
            double phase = 0, filtered = 0;
            for (size_t i = first; i < samples.size(); ++i) {
                const double t = i * dt - start;
                if (t >= s.duration) break;
                const double f = s.frequency + (f1 - s.frequency) * (t / s.duration);
                phase += f * dt;
                phase -= std::floor(phase);
                double v = 0;
                switch (s.wave) {
                    case Wave::Sine: v = std::sin(kTau * phase); break;
                    case Wave::Square: v = phase < 0.5 ? 1 : -1; break;
                    case Wave::Triangle: v = 4 * std::fabs(phase - 0.5) - 1; break;
                    case Wave::Saw: v = 2 * phase - 1; break;
                    case Wave::Noise:
                        filtered += alpha * (noise.Next() - filtered);
                        v = filtered;
                        break;
                }
                samples[i] += static_cast<float>(v * s.volume * Envelope(s, t));
            }
        }
    }
    for (float& x : samples) x = std::clamp(static_cast<float>(x * gain), -1.0f, 1.0f);
    return samples;
}
