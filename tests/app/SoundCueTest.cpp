/*
 * Checks that sound cues appear as objects of their own, play the right clip on the right group at
 * the right pitch, and go away when done. The fixture builds a level's cue manager and finds the
 * live cues by scanning the engine's objects for Sound components. A test calls a cue method, runs
 * a frame so that the copy starts, then looks at its source. Other tests fill buckets and menu
 * templates by hand, and the last goes through a whole built level, whose manager must reach the
 * same cues.
 */
#include <functional>

#include "AppFixture.hpp"
#include "app/In_Game_Audio_Manager.hpp"
#include "app/Main_Scene_Audio_Manager.hpp"
#include "app/Sound.hpp"
#include "level/Score_Manager.hpp"
#include "platform/render/RenderWorld.hpp"
#include "scenes/BuildingAsset.hpp"
#include "scenes/LevelSceneBuilder.hpp"
#include "scenes/LevelSoundBuilder.hpp"

namespace {

class SoundCueTest : public AppTest {
protected:
    In_Game_Audio_Manager* cues = nullptr;

    void SetUp() override {
        Engine::BuildScope scope(engine);
        GameObject* manager = engine.CreateGameObject("GameManager");
        manager->tag = "GameManager";
        cues = LevelSoundBuilder(engine, TORVANE_ASSETS_DIR).Build(*manager);
    }

    // The sources of the cue copies alive now, oldest first.
    std::vector<AudioSource*> CueSources() const {
        std::vector<AudioSource*> out;
        // An object waiting to be destroyed is still in the engine's list, so it is skipped;
        // otherwise a finished cue would count as alive.
        for (auto& o : engine.objects())
            if (!o->destroyPending() && o->GetComponent<Sound>()) out.push_back(o->GetComponent<AudioSource>());
        return out;
    }
};

struct CueCase {
    const char* name;
    std::function<void(In_Game_Audio_Manager&)> play;
    const char* clip;
    const char* group;
    float pitch;
};
// Prints the name alone, which is what tells the cases apart; the function in a case has no
// readable form.
void PrintTo(const CueCase& c, std::ostream* os) { *os << c.name; }

class LevelCue : public SoundCueTest, public ::testing::WithParamInterface<CueCase> {};

TEST_P(LevelCue, PlaysItsClipOnItsGroupAtItsPitchFromTheNextFrameThenRemovesItself) {
    const CueCase& c = GetParam();
    c.play(*cues);
    // The call only makes the cue's copy; its sound starts with the next frame.
    Frames(1);
    auto sources = CueSources();
    // Fatal, like the clip check below, because the lines that follow use the first source and its
    // clip without looking again.
    ASSERT_EQ(sources.size(), 1u);
    AudioSource* s = sources[0];
    ASSERT_TRUE(s->clip);
    EXPECT_EQ(s->clip->name, c.clip);
    EXPECT_EQ(s->outputGroup, c.group);
    EXPECT_FLOAT_EQ(s->pitch, c.pitch);
    EXPECT_TRUE(s->isPlaying());

    // A higher pitch shortens the playing time: at 1.5, a clip of 3 s is over in 2 s. The extra
    // 0.1 s leaves room for the removal. After this, s points at an object that should be gone and
    // must not be used.
    Seconds(s->clip->length() / s->pitch + 0.1);
    EXPECT_TRUE(CueSources().empty()) << "the cue's object goes once its clip has played";
}

// The first argument of PointsAppear and Janitor picks the sound, while a step raises the pitch
// from 1. The expected values fit 0.25 a step for points and stars, so step 2 gives 1.5 and step 3
// gives 1.75, and 0.0625 a step for boarding and leaving, so 4 gives 1.25 and 2 gives 1.125.
INSTANTIATE_TEST_SUITE_P(
    EveryCue, LevelCue,
    ::testing::Values(
        CueCase{"Delivery0", [](In_Game_Audio_Manager& a) { a.PointsAppear(0, 0); }, "ding", "InGame", 1.0f},
        CueCase{"Delivery2", [](In_Game_Audio_Manager& a) { a.PointsAppear(0, 2); }, "ding", "InGame", 1.5f},
        CueCase{"Loss", [](In_Game_Audio_Manager& a) { a.PointsAppear(1, 0); }, "points_loss", "InGame", 1.0f},
        CueCase{"Overcrowded", [](In_Game_Audio_Manager& a) { a.PointsAppear(1, 3); }, "points_loss", "InGame", 1.75f},
        CueCase{"Board4", [](In_Game_Audio_Manager& a) { a.BoardLift(4); }, "board", "InGame", 1.25f},
        CueCase{"Exit2", [](In_Game_Audio_Manager& a) { a.ExitLift(2); }, "alight", "InGame", 1.125f},
        CueCase{"JanitorCounter", [](In_Game_Audio_Manager& a) { a.Janitor(0); }, "janitor_tick", "InGame", 1.0f},
        CueCase{"JanitorDelivered", [](In_Game_Audio_Manager& a) { a.Janitor(1); }, "janitor_cheer", "InGame", 1.0f},
        CueCase{"JanitorBonus", [](In_Game_Audio_Manager& a) { a.Janitor(2); }, "janitor_grumble", "InGame", 1.0f},
        CueCase{"Succeed", [](In_Game_Audio_Manager& a) { a.PlayLevelSucceed(); }, "fanfare", "EndGame", 1.0f},
        CueCase{"Fail", [](In_Game_Audio_Manager& a) { a.PlayLevelFail(); }, "level_fail", "InGame", 1.0f},
        CueCase{"Pause", [](In_Game_Audio_Manager& a) { a.PauseNoise(); }, "pause_click", "InGame", 1.0f},
        CueCase{"Resume", [](In_Game_Audio_Manager& a) { a.PlayNoise(); }, "resume_click", "InGame", 1.0f},
        CueCase{"Restart", [](In_Game_Audio_Manager& a) { a.Restart(); }, "whoosh", "Menu", 1.0f},
        CueCase{"Exit", [](In_Game_Audio_Manager& a) { a.Exit(); }, "whoosh", "Menu", 1.0f},
        CueCase{"MenuPress", [](In_Game_Audio_Manager& a) { a.MenuPress(); }, "click", "Menu", 1.0f},
        CueCase{"EndCard", [](In_Game_Audio_Manager& a) { a.PlayEndCardNoise(); }, "end_card", "EndGame", 1.0f},
        CueCase{"Star2", [](In_Game_Audio_Manager& a) { a.PlayStarAppear(2); }, "star", "EndGame", 1.5f}),
    [](const ::testing::TestParamInfo<CueCase>& info) { return std::string(info.param.name); });

TEST_F(SoundCueTest, KindsOutsideTheTemplateListsPlayNothing) {
    // The cases above use kinds 0 and 1 for points and 0 to 2 for the janitor, so 2 and 3 are just
    // past the end and -1 just before the start.
    cues->PointsAppear(2, 0);
    cues->PointsAppear(-1, 0);
    cues->Janitor(3);
    cues->Janitor(-1);
    Frames(1);
    EXPECT_TRUE(CueSources().empty());
}

TEST_F(SoundCueTest, CuesPlayIndependentlyAndOnlyTheCrossSceneOnesSurviveALoad) {
    // LoadNow below takes an index into this list, so 1 is "Next".
    engine.scenes().SetBuildList({"Level", "Next"});
    cues->BoardLift(0);
    cues->Restart();
    cues->Exit();
    engine.scenes().LoadNow(engine, 1);  // the scene changes before the cues' first frame
    Frames(1);
    auto sources = CueSources();
    // Three cues were asked for. The boarding cue goes with the old scene, and the two left are
    // those of Restart and Exit, which share one clip.
    ASSERT_EQ(sources.size(), 2u);
    for (AudioSource* s : sources) {
        EXPECT_EQ(s->clip->name, "whoosh");
        EXPECT_TRUE(s->isPlaying());
    }
}

TEST_F(SoundCueTest, AnEmptyBucketPlaysTheSourcesOwnClipAndAManyClipBucketPicksOneOfThem) {
    // At 1000 samples a second, 500 samples last half a second, long enough to be still playing
    // after a single frame.
    auto clip = [](const char* name, size_t samples) {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        c->sampleRate = 1000;
        c->samples.assign(samples, 0.1f);
        return std::shared_ptr<const AudioClip>(c);
    };
    // Sets up a cue by hand whose source already has the clip "own", so the name found later tells
    // whether the bucket replaced it.
    auto make = [&](std::vector<std::shared_ptr<const AudioClip>> bucket) {
        Engine::BuildScope scope(engine);
        GameObject* go = engine.CreateGameObject("cue");
        auto* source = go->AddComponent<AudioSource>();
        source->clip = clip("own", 500);
        auto* sound = go->AddComponent<Sound>();
        sound->SoundBucket = std::move(bucket);
        sound->_as = source;
        return source;
    };
    AudioSource* own = make({});
    AudioSource* picked = make({clip("a", 500), clip("b", 500)});
    Frames(1);
    EXPECT_EQ(own->clip->name, "own");
    EXPECT_TRUE(own->isPlaying());
    // The pick is not fixed, so either name will do, but "own" would fail: a filled bucket takes
    // the place of the source's clip.
    EXPECT_TRUE(picked->clip->name == "a" || picked->clip->name == "b");
    EXPECT_TRUE(picked->isPlaying());
}

TEST_F(SoundCueTest, MenuCuesPlayTheirTemplates) {
    GameObject* go = engine.CreateGameObject("Menu");
    auto* menu = go->AddComponent<Main_Scene_Audio_Manager>();
    std::vector<std::string> played;
    // The copies carry their template's name, so the names found below tell which templates were
    // played.
    auto named = [&](const char* name) { return Template(name, [](GameObject& root) { root.AddComponent<Sound>(); }); };
    menu->_up = named("up");
    menu->_down = named("down");
    menu->_openOptions = named("open");
    menu->_closeOptions = named("close");
    menu->_enterScene = named("enter");
    menu->_menuPress = named("press");
    menu->_locked = named("locked");
    menu->PlayUpSound();
    menu->PlayDownSound();
    menu->PlayOpenOptionsSound();
    menu->PlayCloseOptionsSounds();
    menu->PlayEnterSound();
    menu->MenuPress();
    menu->PlayLockedSound();
    // No frame has run since the calls, so the copies must exist as soon as each call returns. The
    // templates must not be among the engine's objects, or their names would turn up twice.
    for (auto& o : engine.objects())
        if (o->GetComponent<Sound>()) played.push_back(o->name);
    EXPECT_EQ(played, (std::vector<std::string>{"up", "down", "open", "close", "enter", "press", "locked"}));
}

// The level's own calls reach its cues: the built level carries them on its manager object.
class LevelSoundsTest : public AppTest {
protected:
    LevelSceneBuilder::Built level;
    void SetUp() override {
        engine.Service<RenderWorld>().SetScreenSize(540, 960);
        level = LevelSceneBuilder(engine, TORVANE_ASSETS_DIR)
                    .Build(BuildingAsset::Load(TORVANE_ASSETS_DIR "/buildings/01_the_bottoms.json"));
        // Gives the built level one frame before a test acts on it.
        Frames(1);
    }
    // Names the clips being heard, in the order of the engine's objects. Only sources beside a
    // Sound count, so other sources in the level do not mix in.
    std::vector<std::string> PlayingClips() const {
        std::vector<std::string> out;
        for (auto& o : engine.objects())
            if (auto* s = o->GetComponent<Sound>() ? o->GetComponent<AudioSource>() : nullptr)
                if (s->isPlaying()) out.push_back(s->clip->name);
        return out;
    }
};

TEST_F(LevelSoundsTest, PausingResumingAndLosingAPointPlayTheirCues) {
    ASSERT_NE(level.manager->GetComponent<In_Game_Audio_Manager>(), nullptr);
    level.manager->PauseGame(true);
    Frames(1);
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"pause_click"}) << "cues play while the level is paused";
    // Long enough for the pause click to end while the level is still paused, which is why the
    // last list no longer has it.
    Seconds(0.5);
    level.manager->PauseGame(false);
    level.manager->LosePoints(-1);
    Frames(1);
    EXPECT_EQ(PlayingClips(), (std::vector<std::string>{"resume_click", "points_loss"}));
}

}  // namespace
