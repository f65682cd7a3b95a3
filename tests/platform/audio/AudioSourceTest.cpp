/*
 * Checks when an audio source counts as playing and what the audio service tells its output
 * device. The fixture builds sources on fresh objects and ticks the engine in 10 ms frames, so
 * playing time can be counted in frames. The early tests use the engine's own backend; the last
 * two hand the service a fake one that records its calls. The service owns that backend, and the
 * tests keep a plain pointer to read from it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioService.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/EngineFixture.hpp"
#include "platform/core/Object.hpp"

namespace {

// A clip of constant samples, since only its length matters here. At the default rate 1.2 s gives
// 1200 samples, and 0 s gives a clip with none.
std::shared_ptr<const AudioClip> Clip(double seconds, int rate = 1000) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = rate;
    c->samples.assign(static_cast<size_t>(seconds * rate), 0.1f);
    return c;
}

class AudioTest : public EngineTest {
protected:
    static constexpr double kDt = 0.01;
    // Puts each source on an object of its own and leaves it stopped; the test calls Play.
    AudioSource* Source(std::shared_ptr<const AudioClip> clip, float pitch = 1, bool loop = false) {
        auto* s = Make("sound")->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->pitch = pitch;
        s->loop = loop;
        return s;
    }
    // Seconds of frames until the source stops (capped).
    double PlayingFor(AudioSource* s, double cap = 10) {
        double t = 0;
        // The cap ends the loop for a source that never stops, so a failure shows as a wrong time
        // instead of a hang.
        while (s->isPlaying() && t < cap) {
            engine.Tick(kDt);
            t += kDt;
        }
        return t;
    }
};

// Expected time is 1.2 s divided by the pitch: 1.2 / 1.5 = 0.8.
struct PitchCase {
    float pitch;
    double expected;  // seconds for a 1.2 s clip
};
void PrintTo(const PitchCase& c, std::ostream* os) {
    *os << "pitch " << c.pitch << ", "
        << "expected " << c.expected;
}

class PitchedPlay : public AudioTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchedPlay, ASourcePlaysForItsClipsLengthDividedByItsPitch) {
    AudioSource* s = Source(Clip(1.2), GetParam().pitch);
    s->Play();
    EXPECT_TRUE(s->isPlaying()) << "playing at once, in the frame it was started";
    // A stop is noticed only between frames, so the result may be off by one frame.
    EXPECT_NEAR(PlayingFor(s), GetParam().expected, kDt + 1e-9);
}

// Pitch 1.5 stops after two thirds of the clip's length.
INSTANTIATE_TEST_SUITE_P(Pitches, PitchedPlay,
                         ::testing::Values(PitchCase{1.0f, 1.2}, PitchCase{1.5f, 0.8}, PitchCase{0.5f, 2.4},
                                           PitchCase{2.0f, 0.6}));

TEST_F(AudioTest, SoundKeepsTimeWhileTheGameIsPaused) {
    AudioSource* s = Source(Clip(0.5));
    s->Play();
    // Tick still receives 10 ms of real time; only game time stands still.
    engine.SetTimeScale(0);
    EXPECT_NEAR(PlayingFor(s), 0.5, kDt + 1e-9);
}

TEST_F(AudioTest, PlayRestartsStopStopsAndALoopNeverEnds) {
    AudioSource* s = Source(Clip(1.0));
    s->Play();
    Frames(60, kDt);
    EXPECT_NEAR(s->time(), 0.6, 1e-6);
    s->Play();
    EXPECT_EQ(s->time(), 0.0) << "Play starts again from the beginning";
    s->Stop();
    EXPECT_FALSE(s->isPlaying());

    AudioSource* music = Source(Clip(1.0), 1, true);
    music->Play();
    Frames(350, kDt);
    EXPECT_TRUE(music->isPlaying());
    // 350 frames are 3.5 s, so a 1 s loop is half way through its fourth pass.
    EXPECT_NEAR(music->time(), 0.5, 1e-6);
}

TEST_F(AudioTest, SourcesThatCannotPlayDoNot) {
    AudioSource* empty = Source(nullptr);
    empty->Play();
    EXPECT_FALSE(empty->isPlaying()) << "no clip";
    AudioSource* silentClip = Source(Clip(0));
    silentClip->Play();
    EXPECT_FALSE(silentClip->isPlaying()) << "a clip of no length";

    AudioSource* inactive = Source(Clip(1));
    // Deactivated before Play, whereas the next case is disabled after it: the first must refuse
    // to start, the second must stop.
    inactive->gameObject()->SetActive(false);
    inactive->Play();
    EXPECT_FALSE(inactive->isPlaying());

    AudioSource* disabled = Source(Clip(1));
    disabled->Play();
    disabled->SetEnabled(false);
    EXPECT_FALSE(disabled->isPlaying()) << "disabling stops it";

    AudioSource* doomed = Source(Clip(1));
    doomed->Play();
    Object::Destroy(doomed->gameObject());
    // Passes by not crashing: these frames run the service after the object of a playing source
    // was destroyed.
    Frames(3, kDt);  // the service must not touch it any more
}

TEST_F(AudioTest, PlayOnAwakeStartsTheClipWhenTheSourceIsEnabled) {
    GameObject* o = Make("music");
    AudioSource* s = nullptr;
    {
        // Holds back the start of the source until the block ends, so the clip and playOnAwake are
        // set by then. Without it they would be assigned after the component was added and
        // enabled.
        Engine::BuildScope scope(engine);
        s = o->AddComponent<AudioSource>();
        s->clip = Clip(2);
        s->playOnAwake = true;
    }
    EXPECT_TRUE(s->isPlaying());
}

// A device stand-in that remembers what it was told.
class FakeBackend : public AudioBackend {
public:
    // -1 is no real gain or pitch, so it tells "never called" from a gain of 0.
    float startGain = -1, lastGain = -1, lastPitch = -1;
    int updates = 0;
    // One flag for all ids, so it says something only while a single source plays on this backend.
    bool playing = false;
    void Start(uint64_t, const AudioClip&, float gain, float, bool) override {
        startGain = gain;
        playing = true;
    }
    void Update(uint64_t, float gain, float pitch, bool) override {
        lastGain = gain;
        lastPitch = pitch;
        ++updates;
    }
    void Stop(uint64_t) override { playing = false; }
    bool IsPlaying(uint64_t) const override { return playing; }
    // Position and Advance keep no time, so a sound here ends only through Stop.
    double Position(uint64_t) const override { return 0; }
    void Advance(double) override {}
};

TEST_F(AudioTest, TheBackendHearsVolumeTimesMixerTimesListenerEveryFrame) {
    auto& audio = engine.Service<AudioService>();
    auto backend = std::make_unique<FakeBackend>();
    // Taken before the move, which leaves the unique_ptr empty.
    FakeBackend* fake = backend.get();
    audio.SetBackend(std::move(backend));
    audio.mixer()->AddGroup("Music");
    audio.mixer()->ExposeParameter("musicVolume", "Music");
    audio.mixer()->SetFloat("musicVolume", -20);
    Make("ears")->AddComponent<AudioListener>()->volume = 0.5f;

    AudioSource* s = Source(Clip(10));
    s->outputGroup = "Music";
    s->volume = 0.8f;
    s->Play();
    // 0.8 of the source, 0.1 for -20 dB and 0.5 of the listener give 0.04, already in the Start
    // call.
    EXPECT_NEAR(fake->startGain, 0.8f * 0.1f * 0.5f, 1e-6);
    s->pitch = 1.25f;
    s->mute = true;
    Frames(1, kDt);
    // Muting sends a gain of 0 but no Stop, and the new pitch still goes out.
    EXPECT_EQ(fake->updates, 1);
    EXPECT_FLOAT_EQ(fake->lastPitch, 1.25f);
    EXPECT_EQ(fake->lastGain, 0.0f);

    audio.mixer()->SetFloat("musicVolume", AudioMixer::kSilentDb);
    s->mute = false;
    EXPECT_EQ(audio.EffectiveGain(*s), 0.0f) << "-80 dB is silent";
    EXPECT_TRUE(s->isPlaying()) << "a silenced source still plays on";
}

TEST_F(AudioTest, ANewDeviceTakesOverTheLoopsAndDropsTheOneShots) {
    auto& audio = engine.Service<AudioService>();
    AudioSource* music = Source(Clip(2), 1, true);
    AudioSource* ding = Source(Clip(2));
    music->Play();
    ding->Play();
    auto backend = std::make_unique<FakeBackend>();
    FakeBackend* fake = backend.get();
    // No frame runs after this call, so the handover must happen inside SetBackend. The flag
    // checked below turns true only if the loop was started on the new device.
    audio.SetBackend(std::move(backend));
    EXPECT_TRUE(music->isPlaying()) << "the music goes on on the new device";
    EXPECT_TRUE(fake->playing);
    EXPECT_FALSE(ding->isPlaying()) << "a one-shot half played is not started again";
}

}  // namespace
