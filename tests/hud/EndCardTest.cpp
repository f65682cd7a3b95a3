/*
 * Finishes levels at chosen scores and checks what the end card saves, what it reports to the game
 * service and how it reveals its elements. SetUp points the save store at a temporary folder and
 * installs a recording service before it builds the card. End then finishes the level, and the
 * tests read the store, the recorded calls and the elements. Records are keyed by the active
 * scene's index, so keys ending in 3 belong to the building played unless LoadLevel has moved to
 * another one.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/App_Manager.hpp"
#include "app/GPGSIds.hpp"
#include "app/GameServiceClient.hpp"
#include "app/ProgressStore.hpp"
#include "hud/End_Game_Canvas_Manager.hpp"
#include "hud/HudFixture.hpp"
#include "platform/loc/LocalizedString.hpp"
#include "platform/save/SaveStore.hpp"
#include "platform/service/GameService.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIText.hpp"
#include "support/TempFolder.hpp"

namespace {

// Records what the card reports, and what the save store held at the score report.
class RecordingService : public GameService {
public:
    // The flags tell which keys the store already held when the score came in. Once the finish is
    // complete all three keys exist, so the order of the writes could no longer be read from the
    // store.
    struct ScoreReport {
        std::int64_t score;
        std::string leaderboard;
        bool highscoreSaved, starsSaved, activeSceneSaved;
    };
    explicit RecordingService(Engine& engine) : _engine(engine) {}

    void Authenticate(SignInCallback callback) override {
        // Answers within the call itself, so no test has to wait for a sign-in; the callback may
        // be empty, hence the check.
        if (callback) callback(SignInStatus::Success);
    }
    bool IsSignedIn() const override { return true; }
    void ReportProgress(std::string_view id, double, ResultCallback) override { achievements.emplace_back(id); }
    void ReportScore(std::int64_t score, std::string_view id, ResultCallback) override {
        // Looks the store up at the moment of the report, which is what makes the flags below a
        // snapshot of the order of writes.
        const SaveStore& s = *_engine.Service<ProgressStore>().store();
        const std::string n = std::to_string(_engine.scenes().activeSceneIndex());
        scores.push_back(
            {score, std::string(id), s.HasKey("Highscore" + n), s.HasKey("Stars" + n), s.HasKey("ActiveScene")});
    }
    void ShowLeaderboardUI(std::string_view) override {}
    void ShowAllLeaderboardsUI() override {}
    void ShowAchievementsUI() override {}

    std::vector<ScoreReport> scores;
    std::vector<std::string> achievements;

private:
    Engine& _engine;
};

// Texts start in Glow and images in Gold. Both differ from the grey of a missed star, so a test
// can tell an element that was greyed from one that kept its colour.
const Color Glow{1, 0.9f, 0.6f, 1};
const Color Gold{1, 0.8f, 0.2f, 1};

// An end card of sixteen elements with thresholds 10, 20, 30, a save store in a
// temporary folder and a recording game service.
class EndCardTest : public HudFixture {
protected:
    TempFolder folder;
    // Not owned: the game service client holds the object once SetUp has handed it over.
    RecordingService* service = nullptr;
    // This pointer, the title and the elements belong to the card built last, so the tests call
    // BuildCard after every LoadLevel before using them.
    End_Game_Canvas_Manager* card = nullptr;
    std::shared_ptr<LocalizedString> title;
    std::vector<GameObject*> elements;

    void SetUp() override {
        engine.Service<ProgressStore>().UseFolder(folder.path());
        auto owned = std::make_unique<RecordingService>(engine);
        // The plain pointer has to be taken first, because the move two lines down leaves `owned`
        // empty.
        service = owned.get();
        engine.Service<GameServiceClient>().Use(std::move(owned));
        BuildCard();
    }
    // Fetched anew at each call, since a test may call UseFolder again and a reference kept from
    // before could belong to the earlier store.
    SaveStore& store() { return *engine.Service<ProgressStore>().store(); }

    // The card knows its elements by position, so their order is part of the setup: 1 to 6 and 11
    // to 13 are texts, the others images. The reveal test relies on 8 to 10 being the stars and 11
    // to 13 their thresholds.
    void BuildCard() {
        GameObject* panel = FadingPanel("End Card");
        elements.clear();
        for (int i = 0; i < 16; ++i) {
            GameObject* e = engine.CreateGameObject("Element " + std::to_string(i), &panel->transform());
            if ((i >= 1 && i <= 6) || (i >= 11 && i <= 13))
                e->AddComponent<UIText>()->color = Glow;
            else
                e->AddComponent<UIImage>()->color = Gold;
            elements.push_back(e);
        }
        title = std::make_shared<LocalizedString>();
        title->SetEntry("PlayTable", "stageComplete");
        // Hangs below element 0, so it appears and disappears with that element.
        engine.CreateGameObject("Title", &elements[0]->transform())->AddComponent<UIText>()->BindLocalized(title);
        card = panel->AddComponent<End_Game_Canvas_Manager>();
        for (GameObject* e : elements) card->_canvasRenderer.emplace_back(e);
        // Set before the tick, so the card has its thresholds from its first frame on.
        card->_pointBenchmarks = {10, 20, 30};
        Tick();
    }
    // The object survives a level load. The card from SetUp is older than it, so a test that needs
    // a card to find it when starting loads the level and builds a new card afterwards.
    App_Manager* Application() {
        GameObject* go = engine.CreateGameObject("App");
        go->tag = "GameHasStarted";
        auto* app = go->AddComponent<App_Manager>();
        return app;
    }
    // Frames until the last elements show, tapping every frame when asked.
    int FramesToReveal(bool tapping, int maxFrames = 2000) {
        // Looks before it ticks, so the result is the number of frames played, 0 if the elements
        // already show. The tap comes before the tick, so each frame begins with a fresh one. A
        // result of -1 fails the callers' lower bounds.
        for (int i = 0; i < maxFrames; ++i) {
            if (elements[15]->activeSelf()) return i;
            if (tapping) card->TapToSkip();
            Tick();
        }
        return -1;
    }
    Color TextColour(int i) const { return elements[i]->GetComponent<UIText>()->color; }
    Color GraphicColour(int i) const { return elements[i]->GetComponent<UIGraphic>()->color; }
};

TEST_F(EndCardTest, StarsCountTheThresholdsReachedAndAScoreOnAThresholdEarnsIt) {
    struct Case {
        int points, stars;
    };
    // Each threshold is tried just below and exactly on it: 19 has reached only 10 and earns one
    // star, 20 has reached 10 and 20 and earns two.
    for (const Case c : {Case{-4, 0}, Case{0, 0}, Case{9, 0}, Case{10, 1}, Case{19, 1}, Case{20, 2}, Case{29, 2},
                         Case{30, 3}, Case{31, 3}})
        EXPECT_EQ(card->StarsFor(c.points), c.stars) << c.points;
}

TEST_F(EndCardTest, APositiveFinishWritesTheRecordsInOrderAndReportsTheScore) {
    End(20);
    EXPECT_EQ(store().GetInt("HighestLevel", 0), 3);
    EXPECT_EQ(store().GetInt("Highscore3", 0), 20);
    EXPECT_EQ(store().GetInt("Stars3", 0), 2);
    EXPECT_EQ(store().GetInt("ActiveScene", 0), 3);
    ASSERT_EQ(service->scores.size(), 1u);
    const auto& r = service->scores[0];
    EXPECT_EQ(r.score, 20);
    EXPECT_EQ(r.leaderboard, GPGSIds::leaderboard_zidivur);
    // Reported after the best score and before the stars and the shown building.
    EXPECT_TRUE(r.highscoreSaved);
    EXPECT_FALSE(r.starsSaved);
    EXPECT_FALSE(r.activeSceneSaved);
}

TEST_F(EndCardTest, AFinishAtZeroOrBelowWritesNothingReportsNothingAndShowsTheFailureTitle) {
    for (int points : {0, -10}) {
        End(points);
        for (const char* key : {"HighestLevel", "Highscore3", "Stars3", "ActiveScene"})
            EXPECT_FALSE(store().HasKey(key)) << key << " at " << points;
        EXPECT_TRUE(service->scores.empty());
        EXPECT_EQ(title->key(), "stageFailed");
    }
    // Stricter than the missing keys: a failed finish does not even create the save file.
    EXPECT_FALSE(std::filesystem::exists(store().FilePath()));
}

TEST_F(EndCardTest, ABestScoreAndABestStarCountAreEachKeptOnTheirOwn) {
    // 25 points earn two stars. Against a stored 10 and 3 the score rises and the stars stay;
    // against 50 and 1 the score stays and the stars rise.
    struct Case {
        int storedScore, storedStars, points;
        int score, stars;
    };
    // A new best with fewer stars than stored; a lower score with more stars; a plain replay.
    for (const Case c : {Case{10, 3, 25, 25, 3}, Case{50, 1, 25, 50, 2}, Case{50, 3, 40, 50, 3}}) {
        store().SetInt("Highscore3", c.storedScore);
        store().SetInt("Stars3", c.storedStars);
        // A value from another building, so the check below can only pass if the finish writes the
        // key again, even when neither record improves.
        store().SetInt("ActiveScene", 7);
        End(c.points);
        EXPECT_EQ(store().GetInt("Highscore3", 0), c.score) << c.points;
        EXPECT_EQ(store().GetInt("Stars3", 0), c.stars) << c.points;
        EXPECT_EQ(store().GetInt("ActiveScene", 0), 3);
    }
    EXPECT_EQ(service->scores.size(), 3u);  // every positive finish is reported
}

TEST_F(EndCardTest, OnlyANewHighestBuildingRaisesTheHighestLevelAndTheLevelUpFlag) {
    App_Manager* app = Application();
    // Above the building being played, 3, so this finish must neither lower the stored level nor
    // raise the flag.
    store().SetInt("HighestLevel", 5);
    Tick();
    End(12);
    EXPECT_EQ(store().GetInt("HighestLevel", 0), 5);
    EXPECT_FALSE(app->LevelUpPlay);

    // Building 6 is one above the stored 5, which makes the same 12 points a new highest level.
    LoadLevel(6);  // the application object survives the load
    BuildCard();
    End(12);
    EXPECT_EQ(store().GetInt("HighestLevel", 0), 6);
    EXPECT_TRUE(app->LevelUpPlay);
}

TEST_F(EndCardTest, AScoreOfExactlyOneReportsTheBareMinimumAchievement) {
    Application();
    LoadLevel(3);  // a card that finds the application object when it starts
    BuildCard();
    // Tries the neighbours of 1 first, because the recorded list only grows and must still be
    // empty before the real case.
    for (int points : {2, 0, -1}) End(points);
    EXPECT_TRUE(service->achievements.empty());
    End(1);
    EXPECT_EQ(service->achievements, std::vector<std::string>{std::string(GPGSIds::achievement_bare_minimum)});
}

TEST_F(EndCardTest, TheLossThatEndsTheLevelAtMinusTenReportsTookTheStairsWithThatLevel) {
    Application();
    LoadLevel(3);
    BuildCard();
    // Nine losses of one point leave the level running; the tenth reaches minus ten and ends it
    // without a call to End.
    for (int i = 0; i < 9; ++i) manager->LosePoints(-1);
    EXPECT_FALSE(manager->IsGameOver());
    manager->LosePoints(-1);
    ASSERT_TRUE(manager->IsGameOver());
    // Comparing the whole list also shows that the achievement was reported once and that no other
    // came with it.
    EXPECT_EQ(service->achievements, std::vector<std::string>{std::string(GPGSIds::achievement_took_the_stairs)});
}

TEST_F(EndCardTest, TheRevealLightsThePairsAndGreysTheMissedStars) {
    // 20 points reach the thresholds 10 and 20 but not 30, so only the third star, element 10, and
    // its number, element 13, turn grey.
    End(20);
    ASSERT_GT(FramesToReveal(false), 0);
    for (GameObject* e : elements) EXPECT_TRUE(e->activeSelf()) << e->name;
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(TextColour(i), Glow) << i;
    const Color grey{0.6f, 0.6f, 0.6f, 0.6f};
    EXPECT_EQ(GraphicColour(8), Gold);
    EXPECT_EQ(GraphicColour(9), Gold);
    EXPECT_EQ(GraphicColour(10), grey);
    EXPECT_EQ(TextColour(13), grey);
    EXPECT_EQ(elements[11]->GetComponent<UIText>()->text, "10");
    EXPECT_EQ(elements[13]->GetComponent<UIText>()->text, "30");
    EXPECT_EQ(title->key(), "stageComplete");
    EXPECT_EQ(Alpha(card->gameObject()), 1);
    EXPECT_TRUE(Interactable(card->gameObject()));
}

TEST_F(EndCardTest, TheCardStaysHiddenWithEveryElementOffUntilTheEnd) {
    EXPECT_EQ(Alpha(card->gameObject()), 0);
    // The fixture leaves its elements switched on, so it is the card's own start, during
    // BuildCard's tick, that turns them off.
    for (GameObject* e : elements) EXPECT_FALSE(e->activeSelf()) << e->name;
}

TEST_F(EndCardTest, TappingCutsEachWaitToAFrameButNeverSkipsTheFadeOrAStep) {
    End(20);
    const int tapped = FramesToReveal(true);
    // The fade-in alone takes 1 / 1.5 s = 34 frames; nine waits follow, each cut to a frame or two.
    EXPECT_GE(tapped, 34);
    // 54 frames at most: the fade, two for each of the nine waits and two to spare.
    EXPECT_LE(tapped, 34 + 9 * 2 + 2);

    // A card that has been revealed cannot show the waits again, so the run without taps gets a
    // new level and a new card with the same score.
    LoadLevel(3);
    BuildCard();
    End(20);
    // Without taps: fade, then 1 + 0.75 + 0.75 + 1.25 + 1 + 3 x 1 s of waits.
    EXPECT_NEAR(FramesToReveal(false) * Frame, 0.667 + 7.75, 0.25);
}

TEST_F(EndCardTest, ATapDuringTheFadeInDoesNotShortenTheWaitAfterIt) {
    End(20);
    // Twenty frames end well inside the fade of about 34, so all these taps come before the first
    // wait begins.
    for (int i = 0; i < 20; ++i) {
        card->TapToSkip();
        Tick();
    }
    // Counted from the last tap. If a tap were remembered, the wait would shrink to a frame or two
    // and the element would show after about sixteen frames.
    int frames = 0;
    while (!elements[1]->activeSelf() && frames < 500) {
        Tick();
        ++frames;
    }
    // The rest of the fade (about 14 frames) and the full 1 s wait.
    EXPECT_GE(frames * Frame, 1.0);
}

TEST_F(EndCardTest, ADamagedSaveNeverLosesABetterRecord) {
    store().SetInt("Highscore3", 50);
    store().SetInt("Stars3", 3);
    store().SetInt("Theme", 2);  // the file holding both records becomes the backup
    {
        // The text breaks off in the middle of an entry. The block closes the stream, so the
        // broken file is on disk before the store is opened again.
        std::ofstream garble(store().FilePath(), std::ios::trunc);
        garble << "torvane-save 1\ni 9 Highsc";
    }
    engine.Service<ProgressStore>().UseFolder(folder.path());  // the next run opens the damaged file
    // 20 points and two stars are worse than the 50 and 3 in the backup. Had those been lost with
    // the damaged file, this finish would count as a new best and replace them.
    End(20);
    EXPECT_EQ(store().GetInt("Highscore3", 0), 50);
    EXPECT_EQ(store().GetInt("Stars3", 0), 3);
    EXPECT_EQ(store().GetInt("ActiveScene", 0), 3);
    // The damaged file is put aside under its own path rather than dropped.
    EXPECT_TRUE(std::filesystem::exists(store().DamagedPath()));

    engine.Service<ProgressStore>().UseFolder(folder.path());  // and what was written reads back
    EXPECT_EQ(store().GetInt("Highscore3", 0), 50);
    EXPECT_EQ(store().GetInt("ActiveScene", 0), 3);
}

}  // namespace
