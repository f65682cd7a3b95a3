/*
 * Plays short clips through the OpenAL backend in real time and checks when voices end, loop, stop
 * and get collected. Because the device runs by the wall clock, the tests really sleep and then
 * advance the backend by the same amount. One test goes through the engine's audio service instead
 * of the backend itself, and the last two check that a device that fails to open yields the null
 * backend and a single line on stderr.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>
#include <thread>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioService.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/openal/OpenAlAudio.hpp"
#include "platform/openal/OpenAlBackend.hpp"

namespace {

AudioClip Tone(double seconds) {
    AudioClip clip;
    clip.name = "tone";
    clip.sampleRate = 22050;
    // A constant level is enough, since the tests look at timing and not at sound. Tone(0.1) holds
    // 22050 * 0.1 = 2205 samples.
    clip.samples.assign(static_cast<size_t>(seconds * clip.sampleRate), 0.25f);
    return clip;
}

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// OpenAL Soft's null output mixes in real time without a sound card; a caller may pick
// another driver (the wave writer) through the same variable.
class OpenAlBackendTest : public ::testing::Test {
protected:
    // This runs once before the first fixture object is built, so the driver is chosen before _al
    // opens a device. The last argument 0 keeps a value that is already set.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 0); }
    OpenAlBackend _al;
};

TEST_F(OpenAlBackendTest, AVoicePlaysForItsClipsLengthThenEndsAndIsCollected) {
    const AudioClip clip = Tone(0.1);
    _al.Start(1, clip, 1.0f, 1.0f, false);
    EXPECT_TRUE(_al.IsPlaying(1));
    // Four times the clip's length, which leaves slack for device buffering and a busy machine.
    Wait(0.4);
    _al.Advance(0.4);
    EXPECT_FALSE(_al.IsPlaying(1));
    EXPECT_EQ(_al.voiceCount(), 0u);
}

TEST_F(OpenAlBackendTest, ALoopingVoicePlaysPastItsLengthUntilStopped) {
    const AudioClip clip = Tone(0.05);
    _al.Start(7, clip, 0.5f, 1.0f, true);
    // The clip would have run out four times over by now, so a voice still playing must be
    // looping.
    Wait(0.2);
    _al.Advance(0.2);
    EXPECT_TRUE(_al.IsPlaying(7));
    _al.Stop(7);
    EXPECT_FALSE(_al.IsPlaying(7));
    EXPECT_EQ(_al.voiceCount(), 0u);
}

TEST_F(OpenAlBackendTest, PositionRunsInRealTimeAndLoopingCanBeSwitchedOffWhilePlaying) {
    const AudioClip clip = Tone(1.0);
    _al.Start(2, clip, 1.0f, 2.0f, true);
    Wait(0.1);
    EXPECT_GT(_al.Position(2), 0.0);
    // After 0.1 s at double pitch about 0.8 s of the clip is left. At pitch 8 that takes 0.1 s,
    // well within the wait below.
    _al.Update(2, 0.0f, 8.0f, false);  // fast and silent: the clip runs out quickly without the loop
    Wait(0.4);
    _al.Advance(0.4);
    EXPECT_FALSE(_al.IsPlaying(2));
}

TEST_F(OpenAlBackendTest, OutOfRangeGainAndPitchStillPlayAndAnEmptyClipDoesNot) {
    _al.Start(3, Tone(0.05), std::numeric_limits<float>::quiet_NaN(), 0.0f, false);
    EXPECT_TRUE(_al.IsPlaying(3));  // pitch 0 is played at the slowest rate, not refused
    _al.Start(4, AudioClip{}, 1.0f, 1.0f, false);
    EXPECT_FALSE(_al.IsPlaying(4));
    // Voice 3 is started twice and the empty clip left no voice behind, so the count is 1 and not
    // 2 or 3.
    _al.Start(3, Tone(0.05), 1.0f, 1.0f, false);  // a restart replaces the voice
    EXPECT_EQ(_al.voiceCount(), 1u);
}

TEST(OpenAlThroughTheAudioService, ASourcePlaysThroughTheDeviceAndStopsBeingPlayingWhenItsClipEnds) {
    // This test does not use the fixture above, so it has to choose the driver itself before the
    // backend is created.
    setenv("ALSOFT_DRIVERS", "null", 0);
    Engine engine;
    AudioService& audio = engine.Service<AudioService>();
    audio.SetBackend(std::make_unique<OpenAlBackend>());
    GameObject* go = engine.CreateGameObject("cue");
    AudioSource* source = go->AddComponent<AudioSource>();
    source->clip = std::make_shared<AudioClip>(Tone(0.1));
    engine.Tick(0.016);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Wait(0.4);
    // The source learns of the clip's end through the tick, which comes after the real wait so
    // that the device has finished by then.
    engine.Tick(0.4);
    EXPECT_FALSE(source->isPlaying());
}

TEST(OpenAlBackendFallback, ADeviceThatCannotOpenFallsBackToTheNullBackendWithOneLine) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    ::testing::internal::CaptureStderr();
    // The null driver itself would open, so the unknown device name is what makes this fail.
    std::unique_ptr<AudioBackend> backend = OpenAlAudio::CreateOrNull("no such device");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
    // GoogleTest captures the stderr descriptor, so lines printed by the libraries would be
    // counted too.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("no such device"), std::string::npos) << err;
}

TEST(OpenAlBackendFallback, WithoutASoundCardTheLibrariesStayQuietAndTheGameSaysOneLine) {
    // ALSA alone: on a machine without a card, ALSA and OpenAL Soft each explain the failure at length.
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    ::testing::internal::CaptureStderr();
    // The driver was overwritten just above, with flag 1, because an inherited null driver would
    // open and leave nothing to fall back from.
    std::unique_ptr<AudioBackend> backend = OpenAlAudio::CreateOrNull();
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (!dynamic_cast<NullAudioBackend*>(backend.get())) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(err.rfind("sound: ", 0), 0u) << err;
}

}  // namespace
