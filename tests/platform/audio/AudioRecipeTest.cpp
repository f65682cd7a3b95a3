/*
 * Checks that JSON recipes turn into sound: Parse or Load builds a list of timed segments, and
 * RenderWhenHeard makes a clip whose samples are produced when pcm() is first asked for. Small
 * recipes with round numbers test timing, envelopes and score notation, while the shipped files
 * are tested for loudness, length and repetition. Recipes that break a rule must raise an
 * AssetError naming the file and the JSON path. A last test damages real files at random to look
 * for any other outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

#include "platform/audio/AudioRecipe.hpp"
#include "platform/core/AssetError.hpp"
#include "platform/core/JsonCursor.hpp"

namespace {

const std::filesystem::path kAudioDir = std::filesystem::path(TORVANE_ASSETS_DIR) / "audio";

// Largest distance from zero in the clip, and 0 for a clip without samples. Asking for pcm() also
// forces a lazy clip to render.
float Peak(const AudioClip& c) {
    float p = 0;
    for (float s : c.pcm()) p = std::max(p, std::fabs(s));
    return p;
}

TEST(AudioRecipe, EveryShippedRecipeRendersAudibleBoundedSound) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kAudioDir)) {
        // The mixer asset lies in the same folder but is not a recipe.
        if (entry.path().extension() != ".json" || entry.path().stem() == "mixer") continue;
        SCOPED_TRACE(entry.path().string());
        auto clip = AudioRecipe::Load(entry.path()).RenderWhenHeard();
        EXPECT_GT(clip->length(), 0.0);
        EXPECT_GT(Peak(*clip), 0.01f);
        EXPECT_LE(Peak(*clip), 1.0f);
        ++count;
    }
    // Without a minimum, an empty folder would pass with nothing rendered.
    EXPECT_GE(count, 6);
}

// One second of sine followed by half a second of square wave: 1.5 s at 8000 Hz is 12000 samples.
// Attack and release are 0 so that no envelope bends the values being measured.
TEST(AudioRecipe, ToneSegmentsFollowEachOtherAtTheirFrequency) {
    const auto r = AudioRecipe::Parse(R"({"sampleRate": 8000, "segments": [
        {"wave": "sine", "duration": 1, "frequency": 100, "attack": 0, "release": 0},
        {"wave": "square", "duration": 0.5, "frequency": 50, "volume": 0.5, "attack": 0, "release": 0}]})",
                                      "tone.json");
    ASSERT_EQ(r.segments.size(), 2u);
    EXPECT_DOUBLE_EQ(r.segments[1].start, 1.0) << "a segment without a start follows the one before";
    const auto clip = r.RenderWhenHeard();
    // Must stay ahead of the first pcm() call, since it checks the length of a clip not yet
    // rendered. The same check below repeats it after rendering.
    EXPECT_NEAR(clip->length(), 1.5, 1e-9) << "known before the samples are made";
    EXPECT_EQ(clip->pcm().size(), 12000u);
    EXPECT_NEAR(clip->length(), 1.5, 1e-9);
    int crossings = 0;
    // Counts sign changes in the first second only, which is the sine: 100 cycles with two
    // crossings each give about 200.
    for (size_t i = 1; i < 8000; ++i) crossings += (clip->pcm()[i - 1] < 0) != (clip->pcm()[i] < 0);
    EXPECT_NEAR(crossings, 200, 2) << "100 Hz crosses zero twice a cycle";
    // Sample 10000 lies at 1.25 s, inside the second segment.
    EXPECT_NEAR(std::fabs(clip->pcm()[10000]), 0.5f, 1e-6) << "the square wave at half volume";
    EXPECT_EQ(r.RenderSamples(), clip->pcm()) << "rendering is deterministic";
}

// Three beats start at 0, 0.5 and 1.0 s. Each rises for 0.05 s and falls for 0.05 s, so the last
// ends at 1.1 s and the explicit length adds silence up to 2 s.
TEST(AudioRecipe, EnvelopesRepeatsAndAnExplicitLengthShapeTheClip) {
    const auto clip = AudioRecipe::Parse(R"({"sampleRate": 8000, "length": 2, "segments": [
        {"wave": "square", "duration": 0.1, "frequency": 20, "attack": 0.05, "release": 0.05, "repeat": 3, "interval": 0.5}]})",
                                         "beat.json")
                          .RenderWhenHeard();
    EXPECT_NEAR(clip->length(), 2.0, 1e-9) << "room after the last beat, for a loop";
    // Takes the absolute value because the square wave flips sign, which leaves just the envelope.
    auto at = [&](double t) { return std::fabs(clip->pcm()[static_cast<size_t>(t * 8000)]); };
    EXPECT_NEAR(at(0.025), 0.5f, 0.01f) << "half way up the attack";
    EXPECT_NEAR(at(0.5 + 0.05), 1.0f, 0.01f);
    EXPECT_NEAR(at(1.0 + 0.075), 0.5f, 0.01f) << "half way down the release of the third beat";
    EXPECT_EQ(at(1.5), 0.0f) << "only three beats";
}

// At tempo 120 a beat is 0.5 s. Phrase "a" has a note of one beat, a rest of two and a chord of
// half a beat, so it takes 1.75 s and its chord starts at 1.5 s. Segments come out part by part: 0
// to 3 and 4 to 7 are the two plays of the tune, and 8 is the drum.
TEST(AudioRecipe, AScorePlaysPhrasesOfNotesChordsRestsAndHitsOnItsVoices) {
    const auto r = AudioRecipe::Parse(R"({"sampleRate": 8000, "score": {"tempo": 120,
        "voices": {"tune": {"wave": "sine", "legato": 0.5, "attack": 0, "release": 0},
                   "drum": {"wave": "sine", "frequency": 100, "frequencyEnd": 50, "legato": 1}},
        "phrases": {"a": "A4 r/2 C4+E4+G4/0.5", "hit": "x/4"},
        "parts": [{"voice": "tune", "play": ["a", "a"]}, {"voice": "drum", "at": 1, "play": ["hit"]}]}})",
                                      "song.json");
    ASSERT_EQ(r.segments.size(), 9u) << "two phrases of a note and a chord of three, and the drum";
    EXPECT_DOUBLE_EQ(r.segments[0].frequency, 440.0);
    EXPECT_DOUBLE_EQ(r.segments[0].duration, 0.25) << "half a beat of 0.5 s sounds";
    EXPECT_DOUBLE_EQ(r.segments[1].start, 1.5) << "after the note and the two-beat rest";
    EXPECT_NEAR(r.segments[1].frequency, 261.63, 0.01);
    EXPECT_NEAR(r.segments[3].frequency, 392.0, 0.01);
    EXPECT_DOUBLE_EQ(r.segments[4].start, 1.75) << "the second phrase follows the first";
    // Beat 1 at 0.5 s a beat; "at" counts beats, not seconds.
    EXPECT_DOUBLE_EQ(r.segments[8].start, 0.5) << "the drum's part starts at its beat";
    EXPECT_DOUBLE_EQ(r.segments[8].frequencyEnd, 50) << "a hit keeps the voice's glide";
    // The tune's voice sets no frequencyEnd, and -1 marks that there is no glide.
    EXPECT_DOUBLE_EQ(r.segments[4].frequencyEnd, -1);
    // Two phrases of 1.75 s. Legato 0.5 silences the last chord at 3.375 s, but the clip keeps the
    // full written beats, so a loop stays in time.
    EXPECT_NEAR(r.RenderWhenHeard()->length(), 3.5, 1e-9) << "the clip lasts to the end of its last part";
}

// The buildings' music and the menu's: long enough not to grate, and not one bar looped.
TEST(AudioRecipe, EachPieceOfMusicPlaysAtLeastThirtySecondsWithoutRepeatingItself) {
    for (const char* name : {"music_bed", "music_01", "music_02", "music_03", "music_04", "music_05", "music_06",
                             "music_07", "music_08", "music_09", "music_10"}) {
        SCOPED_TRACE(name);
        const auto clip = AudioRecipe::Load(kAudioDir / (std::string(name) + ".json")).RenderWhenHeard();
        EXPECT_GE(clip->length(), 30.0);
        const auto& s = clip->pcm();
        // Rounded up, so a part of a sample at the end still gets a whole one.
        ASSERT_EQ(s.size(), static_cast<size_t>(std::ceil(clip->length() * clip->sampleRate)));
        // No stretch of four seconds comes back sample for sample later in the piece.
        const size_t window = static_cast<size_t>(4 * clip->sampleRate);
        // Compares windows that start at multiples of four seconds, each with the later ones. A 30
        // s piece has 7 whole windows and so 21 pairs; a shorter remainder at the end is left out.
        for (size_t a = 0; a + window <= s.size(); a += window)
            for (size_t b = a + window; b + window <= s.size(); b += window)
                EXPECT_FALSE(std::equal(s.begin() + a, s.begin() + a + window, s.begin() + b))
                    << "seconds " << a / clip->sampleRate << " and " << b / clip->sampleRate;
    }
}

// One rejected recipe: the name becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores, and path is where the error must point.
struct BadRecipe {
    const char* name;
    const char* json;
    const char* path;
};
// GoogleTest finds this by argument type, so it must stay in the namespace of BadRecipe; otherwise
// the parameter is printed as raw bytes.
void PrintTo(const BadRecipe& c, std::ostream* os) { *os << c.name; }

class BadRecipes : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(BadRecipes, ABadRecipeNamesFilePathAndWhatWasExpected) {
    try {
        AudioRecipe::Parse(GetParam().json, "cue.json");
        // FAIL returns from the test without throwing, so the handler below sees only what Parse
        // throws.
        FAIL() << "loaded";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), "cue.json");
        EXPECT_EQ(e.path(), GetParam().path) << e.what();
        EXPECT_FALSE(e.expected().empty());
    }
}

// Several rows isolate one limit. EndsTooLate blames segment 1, which would run from 100 to 130 s.
// TooManyCopies would end after about 50 s, so it is the count that is refused.
// CopiesTimesDurationTooCostly ends near 120 s but asks for 20000 copies of 100 s each.
// ScoreTooCostly holds eight notes for 64 beats of 0.15 s, ten times over.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecipes,
    ::testing::Values(
        BadRecipe{"Truncated", R"({"segments": [)", "/segments"},
        BadRecipe{"NoSegments", R"({"segments": []})", "/segments"},
        BadRecipe{"UnknownWave", R"({"segments": [{"wave": "organ"}]})", "/segments/0/wave"},
        BadRecipe{"NegativeDuration", R"({"segments": [{"duration": -1}]})", "/segments/0/duration"},
        BadRecipe{"VolumeAboveOne", R"({"segments": [{"volume": 3}]})", "/segments/0/volume"},
        BadRecipe{"SampleRateTooHigh", R"({"sampleRate": 1000000, "segments": [{}]})", "/sampleRate"},
        BadRecipe{"FrequencyAsText", R"({"segments": [{"frequency": "A4"}]})", "/segments/0/frequency"},
        BadRecipe{"EndsTooLate", R"({"segments": [{"duration": 100}, {"duration": 30}]})", "/segments/1"},
        BadRecipe{"TooManyCopies", R"({"segments": [{"duration": 0.001, "repeat": 50000, "interval": 0.001}]})",
                  "/segments/0"},
        BadRecipe{"CopiesTimesDurationTooCostly",
                  R"({"sampleRate": 48000, "segments": [{"duration": 100, "repeat": 20000, "interval": 0.001}]})",
                  "/segments/0"},
        BadRecipe{"ZeroRepeats", R"({"segments": [{"repeat": 0}]})", "/segments/0/repeat"},
        BadRecipe{"MisspeltKey", R"({"segments": [{"frequncy": 440}]})", "/segments/0/frequncy"},
        BadRecipe{"BadNote", R"({"score": {"tempo": 100, "voices": {"v": {}}, "phrases": {"p": "C4 H9"},
                                "parts": [{"voice": "v", "play": ["p"]}]}})",
                  "/score/phrases/p"},
        BadRecipe{"BadBeats", R"({"score": {"tempo": 100, "voices": {"v": {}}, "phrases": {"p": "C4/0"},
                                "parts": [{"voice": "v", "play": ["p"]}]}})",
                  "/score/phrases/p"},
        BadRecipe{"UnknownVoice", R"({"score": {"tempo": 100, "voices": {"v": {}}, "phrases": {"p": "C4"},
                                "parts": [{"voice": "w", "play": ["p"]}]}})",
                  "/score/parts/0/voice"},
        BadRecipe{"UnknownPhrase", R"({"score": {"tempo": 100, "voices": {"v": {}}, "phrases": {"p": "C4"},
                                "parts": [{"voice": "v", "play": ["q"]}]}})",
                  "/score/parts/0/play/0"},
        BadRecipe{"NoNotes", R"({"score": {"tempo": 100, "voices": {}, "phrases": {}, "parts": []}})", "/score/parts"},
        BadRecipe{"ScoreTooCostly", R"({"sampleRate": 48000, "score": {"tempo": 400, "voices": {"v": {}},
                                "phrases": {"p": "C4+E4+G4+C5+E5+G5+C6+E6/64"},
                                "parts": [{"voice": "v", "play": ["p", "p", "p", "p", "p", "p", "p", "p", "p", "p"]}]}})",
                  "/score/phrases/p"}),
    [](const auto& info) { return std::string(info.param.name); });

// Any damage to a recipe file is reported as an AssetError or renders: never another exception or a crash.
TEST(AudioRecipeFuzz, TruncatedAndCorruptedRecipesFailCleanly) {
    // A fixed seed makes the same damage on each run, so a failure can be repeated.
    std::mt19937 rng(99);
    for (const char* name : {"ding", "music_bed", "city_low"}) {
        const std::string text = JsonCursor::ReadFile(kAudioDir / (std::string(name) + ".json"));
        // Cuts the text at every seventh byte, beginning with an empty file. A cut that still
        // parses is accepted too.
        for (size_t n = 0; n < text.size(); n += 7) {
            try {
                AudioRecipe::Parse(text.substr(0, n), name);
            } catch (const AssetError&) {
            }
        }
        // Overwrites one to four bytes with random values; the same place may be hit twice.
        for (int round = 0; round < 200; ++round) {
            std::string damaged = text;
            const int edits = 1 + static_cast<int>(rng() % 4);
            for (int e = 0; e < edits; ++e) damaged[rng() % damaged.size()] = static_cast<char>(rng() % 256);
            try {
                // Rendered as well as parsed, because a changed digit can leave a valid recipe
                // with other numbers. Any other exception type escapes the handler and fails the
                // test.
                const auto clip = AudioRecipe::Parse(damaged, name).RenderWhenHeard();
                ASSERT_LE(Peak(*clip), 1.0f);
            } catch (const AssetError&) {
            }
        }
    }
}

}  // namespace
