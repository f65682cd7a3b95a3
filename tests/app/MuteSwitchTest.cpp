/*
 * Checks how two saved switches, one for the music and one for the effects, drive the four volume
 * parameters of a mixer. A test saves the switches, starts a scene, then compares decibels, marks
 * and the gain of a probe source; 0 dB is heard and -80 dB is muted. The mixer belongs to the
 * fixture and is carried from one StartScene to the next, while musicOff and effectsOff move on to
 * the newest scene's images. The last test does without the fixture, on an engine with no save
 * folder.
 */
#include "AppFixture.hpp"
#include "app/Audio_Manager.hpp"
#include "app/Saved_Progress.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioService.hpp"
#include "platform/ui/UIImage.hpp"
#include "scenes/SoundLibrary.hpp"

namespace {

constexpr const char* AllParameters[] = {"musicVolume", "inGameVolume", "menuVolume", "endGameVolume"};

class MuteSwitchTest : public AppTest {
protected:
    std::shared_ptr<AudioMixer> mixer = engine.Service<SoundLibrary>().Mixer(TORVANE_ASSETS_DIR "/audio");
    UIImage* musicOff = nullptr;
    UIImage* effectsOff = nullptr;

    // A scene's sound manager with its two switch marks, after its first frame.
    Audio_Manager* StartScene() {
        Audio_Manager* am = nullptr;
        {
            // The scope closes before the frame below, so the mixer, curve and marks are in place
            // when that frame runs.
            Engine::BuildScope scope(engine);
            GameObject* go = engine.CreateGameObject("Manager");
            am = go->AddComponent<Audio_Manager>();
            am->_audioMixer = mixer;
            am->_curve = AnimationCurve::Linear(0, 0, 1, 1);
            musicOff = engine.CreateGameObject("MusicOff")->AddComponent<UIImage>();
            effectsOff = engine.CreateGameObject("EffectsOff")->AddComponent<UIImage>();
            am->_audioDoNots = {musicOff, effectsOff};
        }
        Frames(1);
        return am;
    }
    float Db(const char* parameter) const {
        // Starts at a value that no test here expects, so a parameter that was not read cannot
        // pass for 0 or -80.
        float db = 1;
        EXPECT_TRUE(mixer->GetFloat(parameter, db)) << parameter;
        return db;
    }
    // What a source of the group is heard at, relative to its own volume.
    float Gain(const char* group) {
        // The probe gets no clip and is not played; what is read is the gain its group would give
        // it.
        auto* s = engine.CreateGameObject("probe")->AddComponent<AudioSource>();
        s->outputGroup = group;
        return engine.Service<AudioService>().EffectiveGain(*s);
    }
    void SaveSwitches(bool music, bool effects) {
        Saved_Progress::Save(store(), Saved_Progress::MuteMusic(), music);
        Saved_Progress::Save(store(), Saved_Progress::MuteSFX(), effects);
    }
};

struct Switches {
    bool music;
    bool effects;
};
// GoogleTest finds this through the argument's type and shows "music yes, effects no" for a failed
// case, not the raw bytes.
void PrintTo(const Switches& c, std::ostream* os) {
    *os << "music " << (c.music ? "yes" : "no") << ", "
        << "effects " << (c.effects ? "yes" : "no");
}

class SceneStart : public MuteSwitchTest, public ::testing::WithParamInterface<Switches> {};

TEST_P(SceneStart, AppliesTheSavedSwitchesToTheMixerAndTheMarks) {
    const auto [music, effects] = GetParam();
    SaveSwitches(music, effects);
    // -40 is neither of the expected values, so a parameter that the scene start leaves alone
    // shows up as a mismatch.
    for (const char* p : AllParameters) mixer->SetFloat(p, -40);  // whatever the last scene left
    StartScene();
    EXPECT_EQ(Db("musicVolume"), music ? -80 : 0);
    for (const char* p : {"inGameVolume", "menuVolume", "endGameVolume"}) EXPECT_EQ(Db(p), effects ? -80 : 0) << p;
    EXPECT_EQ(musicOff->enabled(), music);
    EXPECT_EQ(effectsOff->enabled(), effects);
    // Muted has to mean a gain of exactly 0. By the decibel formula alone, -80 dB would still
    // leave a factor of 0.0001.
    EXPECT_EQ(Gain("Music") == 0, music);
    EXPECT_EQ(Gain("Ambience") == 0, music) << "the city sound goes with the music";
    EXPECT_EQ(Gain("InGame") == 0, effects);
}

INSTANTIATE_TEST_SUITE_P(AllStates, SceneStart,
                         ::testing::Values(Switches{false, false}, Switches{true, false}, Switches{false, true},
                                           Switches{true, true}));

TEST_F(MuteSwitchTest, EachSwitchTogglesItsGroupsAndItsMarkAndPersistsEveryPress) {
    Audio_Manager* am = StartScene();
    am->MuteMusic();
    EXPECT_EQ(Db("musicVolume"), -80);
    EXPECT_TRUE(musicOff->enabled());
    // Checked through Reloaded() and not store(), because the point is what was persisted, not
    // what the running store holds.
    EXPECT_TRUE(Saved_Progress::Load(Reloaded(), Saved_Progress::MuteMusic()));
    EXPECT_EQ(Db("inGameVolume"), 0) << "the effects are the other switch's";

    am->MuteSFX();
    for (const char* p : {"inGameVolume", "menuVolume", "endGameVolume"}) EXPECT_EQ(Db(p), -80) << p;
    EXPECT_TRUE(effectsOff->enabled());
    EXPECT_TRUE(Saved_Progress::Load(Reloaded(), Saved_Progress::MuteSFX()));

    // The second press of each switch must undo the first: all four parameters go back from -80 to
    // 0 and both marks are hidden.
    am->MuteMusic();
    am->MuteSFX();
    for (const char* p : AllParameters) EXPECT_EQ(Db(p), 0) << p;
    EXPECT_FALSE(musicOff->enabled());
    EXPECT_FALSE(effectsOff->enabled());
    SaveStore next = Reloaded();
    EXPECT_FALSE(Saved_Progress::Load(next, Saved_Progress::MuteMusic()));
    EXPECT_FALSE(Saved_Progress::Load(next, Saved_Progress::MuteSFX()));
    // A loaded false could also be a default; the key's presence shows that the second press was
    // written.
    EXPECT_TRUE(next.HasKey("MuteMusic")) << "a press back is saved too";
}

TEST_F(MuteSwitchTest, TheLevelEndFadesOnlyUnmutedLevelGroupsOverFourSecondsOfRealTime) {
    SaveSwitches(true, false);
    Audio_Manager* am = StartScene();
    engine.SetTimeScale(0);  // the fade runs on real time, also while paused
    am->EndGameMute();
    // Half of the four seconds. With the linear curve the level is halfway from 0 to -80 dB, so
    // about -40; the 1.5 dB allowed is 0.075 s of a slope of 20 dB a second.
    Seconds(2);
    EXPECT_NEAR(Db("inGameVolume"), -40, 1.5);
    // 2 + 2.05 s is just past the end of the fade, so the value can be compared exactly.
    Seconds(2.05);
    EXPECT_EQ(Db("inGameVolume"), -80);
    EXPECT_EQ(Db("musicVolume"), -80) << "muted music is left alone";
    EXPECT_EQ(Db("menuVolume"), 0);
    EXPECT_EQ(Db("endGameVolume"), 0) << "the end card is still heard";

    // The mixer still holds the faded -80 dB here, so a reading of 0 has to come from the new
    // scene's start.
    StartScene();
    EXPECT_EQ(Db("inGameVolume"), 0) << "the next scene sets every group again";
}

TEST(MuteSwitchWithoutStore, ScenesPlayUnmutedAndTheSwitchesDoNothing) {
    Engine engine;  // a run that never chose a save folder
    auto mixer = engine.Service<SoundLibrary>().Mixer(TORVANE_ASSETS_DIR "/audio");
    // All parameters begin muted, so the 0 read at the end shows that the manager wrote to the
    // mixer without a store, and that neither press muted anything again.
    for (const char* p : AllParameters) mixer->SetFloat(p, -80);
    auto* am = engine.CreateGameObject("Manager")->AddComponent<Audio_Manager>();
    am->_audioMixer = mixer;
    engine.Tick(1.0 / 60);
    am->MuteMusic();
    am->MuteSFX();
    for (const char* p : AllParameters) {
        float db = 1;
        mixer->GetFloat(p, db);
        EXPECT_EQ(db, 0) << p;
    }
}

}  // namespace
