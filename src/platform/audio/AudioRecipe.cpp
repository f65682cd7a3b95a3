/*
 * Reads a sound recipe from JSON into a flat list of segments and synthesises that list into float
 * samples. Parse takes the "segments" entries first and then the "score", whose notes become
 * ordinary segments too; both go through one Budget, which checks the limits before a segment is
 * stored. Rendering works from the finished list: Frames fixes the length, and RenderSamples mixes
 * the copies into one buffer, applies the gain and clips. RenderWhenHeard puts that work off by
 * giving the clip its own copy of the recipe.
 */
#include "platform/audio/AudioRecipe.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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
    // Fail must not return, as there is no Wave to give back for an unknown name.
    c.Fail("\"sine\", \"square\", \"triangle\", \"saw\" or \"noise\"");
}

// A segment's envelope; the phases shrink together when they do not fit its duration.
struct Envelope {
    double attack, decay, release, releaseAt, sustain;

    explicit Envelope(const AudioRecipe::Segment& s)
        : attack(s.attack), decay(s.decay), release(s.release), sustain(s.sustain) {
        const double total = attack + decay + release;
        if (total > s.duration) {
            // With attack 0.005, decay 0, release 0.02 and duration 0.001, k is 0.04: attack
            // becomes 0.0002, release 0.0008 and releaseAt 0.0002.
            const double k = s.duration / total;
            attack *= k, decay *= k, release *= k;
        }
        releaseAt = s.duration - release;
    }

    // The level at time t into the segment.
    double At(double t) const {
        // An attack or decay of zero makes its own test false, so neither line divides by zero.
        // With sustain 0.5, the level halfway through the decay is 0.75.
        if (t < attack) return t / attack;
        if (t < attack + decay) return 1 - (1 - sustain) * (t - attack) / decay;
        // Attack and decay always end before the release starts, so it falls from the sustain level.
        if (t < releaseAt) return sustain;
        return release > 0 ? sustain * std::fmax(0.0, 1 - (t - releaseAt) / release) : 0.0;
    }
};

// sin(2 pi phase) for phase in [0, 1) from a table: long music renders several times faster
// than with std::sin, and the error (below 1e-6) is far under 16-bit output's step.
double Sine(double phase) {
    constexpr int kSize = 4096;
    static const std::vector<double> table = [] {
        // One entry more than kSize, so that table[i + 1] exists for the last step, i = 4095.
        std::vector<double> t(kSize + 1);
        for (int i = 0; i <= kSize; ++i) t[i] = std::sin(kTau * i / kSize);
        return t;
    }();
    // Phase 0.3 gives x = 1228.8, a point 0.8 of the way from entry 1228 to entry 1229. A phase of
    // 1 would read past the table.
    const double x = phase * kSize;
    const int i = static_cast<int>(x);
    return table[i] + (table[i + 1] - table[i]) * (x - i);
}

// A small deterministic generator, so a recipe always renders the same noise.
struct NoiseSource {
    uint32_t state;
    float Next() {
        // A state of zero would stay zero through these steps, so the generator must start from
        // another value.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// A segment's sound: its wave, volume and envelope (segments and score voices share them).
AudioRecipe::Segment ParseSound(const JsonCursor& c, AudioRecipe::Segment s) {
    constexpr double kMax = AudioRecipe::kMaxSeconds;
    if (c.Has("wave")) s.wave = ParseWave(c.At("wave"));
    // A key that is not given keeps the value already in s, so the caller sets the defaults.
    s.volume = c.Number("volume", s.volume, 0, 1);
    s.attack = c.Number("attack", s.attack, 0, kMax);
    s.decay = c.Number("decay", s.decay, 0, kMax);
    s.sustain = c.Number("sustain", s.sustain, 0, 1);
    s.release = c.Number("release", s.release, 0, kMax);
    return s;
}

// Keeps a player-edited recipe within what rendering may cost, copy by copy, and adds
// each accepted segment to the recipe. Returns the segment's end.
struct Budget {
    AudioRecipe& r;
    // Both totals run over the whole recipe, so segments and score notes share the limits.
    size_t copies = 0;
    double samples = 0;

    double Add(const AudioRecipe::Segment& s, const JsonCursor& at) {
        // Needs a repeat of at least 1, which Parse checks; a negative one would wrap to a huge
        // size_t.
        copies += static_cast<size_t>(s.repeat);
        if (copies > AudioRecipe::kMaxSegmentCopies)
            at.Fail("at most " + std::to_string(AudioRecipe::kMaxSegmentCopies) + " segment copies in all");
        // Each limit alone still lets copies times duration ask for hours of work.
        samples += s.repeat * s.duration * r.sampleRate;
        // For example, 100 copies of 10 s at 22050 Hz make 22,050,000 samples and are refused.
        if (samples > AudioRecipe::kMaxRenderedSamples)
            at.Fail("at most " + std::to_string(AudioRecipe::kMaxRenderedSamples) +
                    " samples to render in all (copies x duration x sample rate)");
        // The last copy starts repeat - 1 intervals after the first: start 1, 3 copies, interval
        // 0.5 and duration 0.2 end at 2.2 s.
        const double end = s.start + (s.repeat - 1) * s.interval + s.duration;
        if (end > AudioRecipe::kMaxSeconds)
            at.Fail("a segment that ends within " + std::to_string(static_cast<int>(AudioRecipe::kMaxSeconds)) + " s");
        r.segments.push_back(s);
        return end;
    }
};

constexpr const char* kNoteForm =
    "notes such as C4, F#3/2, Bb2/0.5, C3+E3+G3/4, r/2 (a rest) or x (the voice's "
    "own frequency), each /beats long (1 when not given, at most 64)";

constexpr double kHit = -1;  // a note's pitch that stands for the voice's own frequency

// "C4" -> Hz (A4 = 440); "x" -> kHit; false when the text is not a note.
bool NoteFrequency(const std::string& name, double& hz) {
    if (name == "x") return hz = kHit, true;
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
    int semitone = kSemitone[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    // Exactly one octave digit must be left. The size is tested first, so "C#" is refused before a
    // digit is looked for.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return false;
    // C4 is 12 * 5 + 0 = 60 and A4 is 69, which gives 440 Hz. Cb4 comes to 59, the same as B3.
    const int midi = 12 * (name[i] - '0' + 1) + semitone;
    hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

struct Note {
    std::vector<double> hz;  // empty: a rest; kHit: the voice's frequency
    double beats = 1;
};

std::vector<Note> ParseNotes(const JsonCursor& c) {
    std::vector<Note> notes;
    std::istringstream words(c.String());
    std::string word;
    while (words >> word) {
        Note n;
        std::string pitches = word;
        if (const size_t slash = word.find('/'); slash != std::string::npos) {
            pitches = word.substr(0, slash);
            const std::string beats = word.substr(slash + 1);
            char* end = nullptr;
            n.beats = std::strtod(beats.c_str(), &end);
            // strtod stops at the first character it can't use, so "2x" fails on *end. Empty text
            // would pass that test and has its own. Writing the range as a negated condition also
            // refuses NaN.
            if (beats.empty() || *end != '\0' || !(n.beats > 0 && n.beats <= 64)) c.Fail(kNoteForm);
        }
        if (pitches != "r") {
            std::istringstream chord(pitches);
            std::string pitch;
            while (std::getline(chord, pitch, '+')) {
                double hz = 0;
                if (!NoteFrequency(pitch, hz)) c.Fail(kNoteForm);
                n.hz.push_back(hz);
            }
            // "/4" holds no pitch at all and would otherwise pass as a rest.
            if (n.hz.empty()) c.Fail(kNoteForm);
        }
        notes.push_back(std::move(n));
    }
    if (notes.empty()) c.Fail(kNoteForm);
    return notes;
}

// A score: voices (a sound each), phrases of notes, and parts that play phrases one after
// another on a voice from a beat on. Every note becomes a segment. Returns the end of the
// last part in seconds.
double ParseScore(const JsonCursor& score, Budget& budget) {
    score.OnlyKeys({"tempo", "voices", "phrases", "parts"});
    // Seconds per beat, 0.5 at tempo 120. Positions below count in beats and turn into seconds
    // only when a segment is made.
    const double beat = 60.0 / score.At("tempo").NumberIn(20, 400);
    struct Voice {
        AudioRecipe::Segment sound;
        double legato;
    };
    std::map<std::string, Voice> voices;
    const JsonCursor vs = score.At("voices");
    if (!vs.node().is_object()) vs.Fail("an object of voices by name");
    for (const auto& [name, _] : vs.node().items()) {
        const JsonCursor v = vs.At(name);
        v.OnlyKeys({"wave", "volume", "attack", "decay", "sustain", "release", "frequency", "frequencyEnd", "legato"});
        Voice voice{ParseSound(v, AudioRecipe::Segment{}), v.Number("legato", 0.95, 0.05, 1)};
        voice.sound.frequency = v.Number("frequency", 440.0, 1, 20000);
        voice.sound.frequencyEnd = v.Number("frequencyEnd", -1.0, 1, 20000);
        voices.emplace(name, voice);
    }
    const JsonCursor phrases = score.At("phrases");
    if (!phrases.node().is_object()) phrases.Fail("an object of phrases (texts of notes) by name");
    const JsonCursor parts = score.At("parts");
    double end = 0;
    for (size_t i = 0; i < parts.Size(); ++i) {
        const JsonCursor part = parts[i];
        part.OnlyKeys({"voice", "at", "play"});
        const JsonCursor voiceName = part.At("voice");
        const auto voice = voices.find(voiceName.String());
        if (voice == voices.end()) voiceName.Fail("the name of one of the score's voices");
        double at = part.Number("at", 0.0, 0, AudioRecipe::kMaxSeconds / beat);
        const JsonCursor play = part.At("play");
        for (size_t k = 0; k < play.Size(); ++k) {
            const JsonCursor phraseName = play[k];
            if (!phrases.Has(phraseName.String())) phraseName.Fail("the name of one of the score's phrases");
            const JsonCursor phrase = phrases.At(phraseName.String());
            // A rest has no pitches, so it adds no segment and only moves `at`. The pitches of a
            // chord start together, because `at` moves once per note.
            for (const Note& n : ParseNotes(phrase)) {
                for (double hz : n.hz) {
                    AudioRecipe::Segment s = voice->second.sound;
                    s.start = at * beat;
                    // Legato shortens the sound but not the step to the next note: at tempo 120
                    // and legato 0.95, one beat sounds for 0.475 s and the next note starts after
                    // 0.5 s.
                    s.duration = n.beats * beat * voice->second.legato;
                    // Hits keep the voice's frequency and glide (drums); a tune keeps its notes' pitch.
                    if (hz != kHit) s.frequency = hz, s.frequencyEnd = -1;
                    s.interval = s.duration;
                    // Passing the phrase makes a broken limit point at that phrase.
                    budget.Add(s, phrase);
                }
                at += n.beats;
            }
        }
        // Parts may overlap, so the latest end counts; `at` also covers closing rests.
        end = std::fmax(end, at * beat);
    }
    return end;
}

}  // namespace

AudioRecipe AudioRecipe::Load(const std::filesystem::path& file) {
    return Parse(JsonCursor::ReadFile(file), file.string());
}

AudioRecipe AudioRecipe::Parse(std::string_view json, const std::string& file) {
    const nlohmann::json root = JsonCursor::ParseObject(json, file);
    const JsonCursor top(root, file);
    top.OnlyKeys({"name", "sampleRate", "gain", "length", "seed", "segments", "score"});
    AudioRecipe r;
    r.name = top.String("name", std::filesystem::path(file).stem().string());
    if (auto c = top.Find("sampleRate")) {
        r.sampleRate = c->Integer();
        if (r.sampleRate < 8000 || r.sampleRate > 48000) c->Fail("a sample rate from 8000 to 48000");
    }
    r.gain = top.Number("gain", 1.0, 0, 4);
    r.length = top.Number("length", -1.0, 0.001, kMaxSeconds);
    if (auto c = top.Find("seed")) r.seed = static_cast<uint32_t>(c->NumberIn(1, 4294967295.0));

    // Add multiplies by r.sampleRate through its reference to r, so the rate must be read before
    // the first segment.
    Budget budget{r};
    double cursor = 0;
    if (auto segments = top.Find("segments")) {
        for (size_t i = 0; i < segments->Size(); ++i) {
            const JsonCursor c = (*segments)[i];
            c.OnlyKeys({"wave", "start", "duration", "frequency", "frequencyEnd", "volume", "attack", "decay",
                        "sustain", "release", "repeat", "interval"});
            Segment s = ParseSound(c, Segment{});
            s.start = c.Number("start", -1.0, 0, kMaxSeconds);
            s.duration = c.Number("duration", 0.1, 0.001, kMaxSeconds);
            s.frequency = c.Number("frequency", 440.0, 1, 20000);
            s.frequencyEnd = c.Number("frequencyEnd", -1.0, 1, 20000);
            if (auto rep = c.Find("repeat")) {
                s.repeat = rep->Integer();
                if (s.repeat < 1) rep->Fail("a whole number of copies, at least 1");
            }
            // Without an interval the copies follow each other with no gap, which needs the
            // duration read first.
            s.interval = c.Number("interval", s.duration, 0.001, kMaxSeconds);
            if (s.start < 0) s.start = cursor;
            // The next segment without a start follows this one's last copy, even when an earlier
            // segment runs longer.
            cursor = budget.Add(s, c);
        }
    }
    if (auto score = top.Find("score")) {
        const double end = ParseScore(*score, budget);
        // A length given in the file wins. Otherwise a score that ends after the cursor sets it,
        // so a closing rest is kept as silence.
        if (r.length < 0 && end > cursor) r.length = std::fmin(end, kMaxSeconds);
    }
    if (r.segments.empty()) {
        // A score made only of rests gets here, as rests add no segments.
        if (top.Has("score")) top.At("score").At("parts").Fail("at least one note");
        top.At("segments", "at least one segment").Fail("at least one segment");
    }
    return r;
}

size_t AudioRecipe::Frames() const {
    double end = 0;
    for (const auto& s : segments) end = std::fmax(end, s.start + (s.repeat - 1) * s.interval + s.duration);
    // A set length replaces the computed end, which cuts longer sounds or adds silence. Rounding
    // up then turns 0.001 s at 22050 Hz, 22.05 samples, into 23 frames.
    const double seconds = std::fmin(length > 0 ? length : end, kMaxSeconds);
    return static_cast<size_t>(std::ceil(seconds * sampleRate));
}

std::shared_ptr<const AudioClip> AudioRecipe::RenderWhenHeard() const {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = sampleRate;
    // The captured copy lets the clip render after this recipe is gone, and RenderSamples sizes
    // its buffer by the same Frames().
    clip->Defer(Frames(), [recipe = *this] { return recipe.RenderSamples(); });
    return clip;
}

std::vector<float> AudioRecipe::RenderSamples() const {
    std::vector<float> samples(Frames(), 0.0f);
    // One generator serves the whole recipe, so the noise a segment gets depends on the noise
    // rendered before it.
    NoiseSource noise{seed ? seed : 1u};
    const double dt = 1.0 / sampleRate;
    for (const auto& s : segments) {
        const double f1 = s.frequencyEnd > 0 ? s.frequencyEnd : s.frequency;
        // Noise is low-passed at `frequency`: a one-pole filter coefficient.
        const double alpha = 1 - std::exp(-kTau * s.frequency * dt);
        const Envelope envelope(s);
        for (int copy = 0; copy < s.repeat; ++copy) {
            const double start = s.start + copy * s.interval;
            const size_t first = static_cast<size_t>(std::ceil(start * sampleRate));
            // Each copy starts its wave and filter afresh, while the noise generator runs on.
            double phase = 0, filtered = 0;
            for (size_t i = first; i < samples.size(); ++i) {
                const double t = i * dt - start;
                if (t >= s.duration) break;
                const double f = s.frequency + (f1 - s.frequency) * (t / s.duration);
                // Adding up small steps keeps the wave continuous while f glides; f * t would not.
                phase += f * dt;
                // At 20000 Hz and a sample rate of 8000 one step is 2.5, so taking off 1 would not
                // be enough: 2.8 must become 0.8 to stay in the range Sine needs.
                if (phase >= 1) phase -= std::floor(phase);
                double v = 0;
                switch (s.wave) {
                    case Wave::Sine:
                        v = Sine(phase);
                        break;
                    case Wave::Square:
                        v = phase < 0.5 ? 1 : -1;
                        break;
                    case Wave::Triangle:
                        v = 4 * std::fabs(phase - 0.5) - 1;
                        break;
                    case Wave::Saw:
                        v = 2 * phase - 1;
                        break;
                    case Wave::Noise:
                        // Moves the filtered value by the share alpha towards the new noise. A
                        // cut-off of 1000 Hz at 22050 Hz gives an alpha of about 0.25; a higher
                        // cut-off follows the noise more closely.
                        filtered += alpha * (noise.Next() - filtered);
                        v = filtered;
                        break;
                }
                samples[i] += static_cast<float>(v * s.volume * envelope.At(t));
            }
        }
    }
    // Clipping waits until everything is mixed, so overlapping sounds may pass 1 in between and a
    // gain below 1 can still bring them back.
    for (float& x : samples) x = std::clamp(static_cast<float>(x * gain), -1.0f, 1.0f);
    return samples;
}
