/*
 * Drives the tutorial's panels, statement overlay, pause cards and end card by raising the
 * tutorial manager's events by hand, then checks alphas, text keys, saved progress and the scene
 * control. TutorialOverlays prepares the scene and small helpers that each raise one event; the
 * two fixtures derived from it add a statement panel or an end card. Components are created first
 * and given a tick, and only then are events raised. Fades need further ticks, whereas saving and
 * a pause on application close are checked straight after the event.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/App_Manager.hpp"
#include "app/ProgressStore.hpp"
#include "hud/HudFixture.hpp"
#include "hud/Tutorial_End_Game_Canvas_Manager.hpp"
#include "hud/Tutorial_In_Game_Canvas_Manager.hpp"
#include "hud/Tutorial_Pause_Game_Canvas_Manager.hpp"
#include "hud/Tutorial_Text.hpp"
#include "level/Level_Scene_Manager.hpp"
#include "level/Tutorial_Score_Manager.hpp"
#include "platform/loc/LocalizedString.hpp"
#include "platform/save/SaveStore.hpp"
#include "platform/ui/UIText.hpp"
#include "support/TempFolder.hpp"

namespace {

// A tutorial manager that only publishes: the tests raise its events themselves.
class SilentTutorialManager : public Tutorial_Score_Manager {
protected:
    void Start() override {}
};

// The tutorial's scene: a "GameManager" with a silent tutorial manager and the
// scene control, a save store in a temporary folder, frames of 1/50 s.
class TutorialOverlays : public HudFixture {
protected:
    // Each test has its own folder, so a completion saved by one is not found by the next.
    TempFolder folder;
    SilentTutorialManager* tutorial = nullptr;
    Level_Scene_Manager* scene = nullptr;

    void SetUp() override {
        // The store is pointed at the folder before the scene's objects exist, so none of them can
        // read progress from elsewhere.
        engine.Service<ProgressStore>().UseFolder(folder.path());
        engine.scenes().LoadNow(engine, 3);
        managerObject = engine.CreateGameObject("GameManager");
        managerObject->tag = "GameManager";
        tutorial = managerObject->AddComponent<SilentTutorialManager>();
        // The inherited Points, Pause and End raise events on this pointer, so tests here have to
        // use the tutorial's own helpers below.
        manager = nullptr;  // the fixture's own manager went with the load
        scene = managerObject->AddComponent<Level_Scene_Manager>();
    }
    SaveStore& store() { return *engine.Service<ProgressStore>().store(); }

    void Appear(bool score, bool vipTag) { tutorial->UIAppear.Raise(tutorial, {score, vipTag}); }
    // The flag at the end tells a statement to show from a request to hide; Hide sends false with
    // step 0.
    void Statement(int step) { tutorial->TutorialText.Raise(tutorial, {step, "", true}); }
    void Hide() { tutorial->TutorialText.Raise(tutorial, {0, "", false}); }
    void PauseTutorial(bool paused, bool onAppClose = false) {
        // Only the event is raised and the time scale stays as it is, so a test that needs frozen
        // time sets it itself.
        tutorial->GamePause.Raise(tutorial, {paused, onAppClose});
    }
    void EndTutorial(int total) { tutorial->GameEnd.Raise(tutorial, {true, false, total}); }

    GameObject* Panel(const std::string& name) {
        GameObject* go = FadingPanel(name + " Panel");
        auto* p = go->AddComponent<Tutorial_In_Game_Canvas_Manager>();
        // The name decides which flag of UIAppear the panel answers to: "Score" the first,
        // "VIPTag" the second.
        p->_name = name;
        return go;
    }
};

TEST_F(TutorialOverlays, PanelsStayHiddenUntilCalledForThenAResumeBringsBackEveryOne) {
    GameObject* score = Panel("Score");
    GameObject* vip = Panel("VIPTag");
    Tick();
    // A pause and resume before anything has been called for must not bring the panels in by the
    // back door.
    PauseTutorial(true);
    Tick(20);
    PauseTutorial(false);
    Tick(20);
    EXPECT_EQ(Alpha(score), 0);
    EXPECT_EQ(Alpha(vip), 0);

    // Only the score is called for, yet the resume further down brings in the VIP panel as well:
    // after the first call, a resume shows both.
    Appear(true, false);
    Tick(25);  // half a second at speed 1
    EXPECT_NEAR(Alpha(score), 0.5f, 0.03f);
    EXPECT_EQ(Alpha(vip), 0);
    // With the 25 frames before, this is 1.1 s at speed 1, so the score panel is fully shown
    // before the pause.
    Tick(30);
    PauseTutorial(true);
    Tick(20);
    EXPECT_EQ(Alpha(score), 0);
    PauseTutorial(false);
    Tick(5);  // six steps (the first runs at once) of 0.02 s at speed 6
    EXPECT_NEAR(Alpha(vip), 0.72f, 0.01f);
    Tick(10);
    EXPECT_EQ(Alpha(score), 1);
    EXPECT_EQ(Alpha(vip), 1);
    EndTutorial(5);
    Tick(20);
    EXPECT_EQ(Alpha(score), 0);
}

// A hidden panel with a localised text below it and the overlay component that fades it in over
// one second.
class StatementOverlay : public TutorialOverlays {
protected:
    GameObject* panel = nullptr;
    std::shared_ptr<LocalizedString> text;

    void SetUp() override {
        TutorialOverlays::SetUp();
        panel = FadingPanel("Statement");
        panel->GetComponent<CanvasGroup>()->alpha = 0;
        text = std::make_shared<LocalizedString>();
        // The label and the test share one LocalizedString, so the key the overlay sets can be
        // read here directly.
        engine.CreateGameObject("Text", &panel->transform())->AddComponent<UIText>()->BindLocalized(text);
        auto* overlay = panel->AddComponent<Tutorial_Text>();
        overlay->_curve = AnimationCurve::Linear(0, 0, 1, 1);
        overlay->_speed = 1;
        Tick();
    }
};

TEST_F(StatementOverlay, ANewStatementFadesTheOldOutThriceAsFastThenShowsAtOnce) {
    Statement(2);
    Tick(25);
    EXPECT_EQ(text->key(), "statement_2");
    EXPECT_NEAR(Alpha(panel), 0.5f, 0.03f);
    Tick(30);
    ASSERT_EQ(Alpha(panel), 1);

    Statement(3);
    Tick(8);  // nine steps (the first runs at once) of 0.02 s at three times the rate
    EXPECT_NEAR(Alpha(panel), 0.46f, 0.01f);
    EXPECT_EQ(text->key(), "statement_2");
    int frames = 0;
    // A step takes 0.06 off the alpha, so the fade out needs 17 steps, of which about 8 are left.
    // The limit of 100 keeps the loop from running forever if the text never changes.
    while (text->key() != "statement_3" && frames < 100) {
        Tick();
        ++frames;
    }
    EXPECT_EQ(Alpha(panel), 1);  // in the frame the old one went
    EXPECT_LT(frames, 12);
}

TEST_F(StatementOverlay, HidingFadesOutAtHalfTheRateAndShowsNothingAfter) {
    Statement(5);
    Tick(60);
    Hide();
    Tick(50);  // one second at half the rate
    EXPECT_NEAR(Alpha(panel), 0.5f, 0.03f);
    // The remaining half needs another 50 frames; the extra ones would reveal a statement that
    // wrongly came back.
    Tick(60);
    EXPECT_EQ(Alpha(panel), 0);
    EXPECT_EQ(text->key(), "statement_5");
}

TEST_F(StatementOverlay, AStepWithoutAStatementLeavesTheTextAsItWasAndTheFadesFreezeWhilePaused) {
    // Step 10 has no statement, so the key stays empty and the panel hidden even after 0.6 s.
    Statement(10);
    Tick(30);
    EXPECT_EQ(Alpha(panel), 0);
    EXPECT_EQ(text->key(), "");

    Statement(1);
    // Ten frames stop the fade part way, so that a fade still running during the pause would
    // change the alpha.
    Tick(10);
    const float before = Alpha(panel);
    Time::SetTimeScale(0);
    Tick(30);
    EXPECT_EQ(Alpha(panel), before);
    // The scale is set through a static function and not on this test's engine, so it is put back
    // to 1.
    Time::SetTimeScale(1);
}

TEST_F(TutorialOverlays, AFirstTutorialKeepsAMarkedPauseCardAwayUntilTheTutorialHasBeenCompleted) {
    struct Card {
        GameObject* panel;
        bool firstTutorialDeactivated;
    };
    std::vector<Card> cards;
    // A plain and a marked card stand side by side and hear the same events, so the plain one
    // shows that the pause itself works.
    for (bool marked : {false, true}) {
        GameObject* go = FadingPanel(marked ? "Marked" : "Plain");
        go->AddComponent<Tutorial_Pause_Game_Canvas_Manager>()->FirstTutorialDeactivated = marked;
        cards.push_back({go, marked});
    }
    Tick();
    // The cards are not rebuilt between the rounds, so they have to look up the saved flag at each
    // pause and not just once at the start.
    for (bool played : {false, true}) {
        store().SetBool("TutorialPlayed", played);
        PauseTutorial(true);
        Tick(20);
        // Of the four combinations, only a marked card with the tutorial not yet played stays at
        // 0.
        for (const Card& c : cards)
            EXPECT_EQ(Alpha(c.panel), played || !c.firstTutorialDeactivated ? 1 : 0)
                << "marked " << c.firstTutorialDeactivated << ", played " << played;
        // Both cards are faded out again first, so that the check on application close starts from
        // hidden cards.
        PauseTutorial(false);
        Tick(20);
        PauseTutorial(true, true);  // the application went to the background: at once
        for (const Card& c : cards)
            EXPECT_EQ(Alpha(c.panel), played || !c.firstTutorialDeactivated ? 1 : 0) << "on app close";
        PauseTutorial(false);
        Tick(20);
    }
}

// An end card with eight text elements, a localised title under the first of them and an
// application object, on top of the tutorial's scene.
class TutorialEndCard : public TutorialOverlays {
protected:
    std::vector<GameObject*> elements;
    std::shared_ptr<LocalizedString> title;
    Tutorial_End_Game_Canvas_Manager* card = nullptr;
    App_Manager* app = nullptr;

    void SetUp() override {
        TutorialOverlays::SetUp();
        GameObject* a = engine.CreateGameObject("App");
        a->tag = "GameHasStarted";
        app = a->AddComponent<App_Manager>();
        GameObject* panel = FadingPanel("End Card");
        for (int i = 0; i < 8; ++i) {
            GameObject* e = engine.CreateGameObject("Element " + std::to_string(i), &panel->transform());
            e->AddComponent<UIText>();
            elements.push_back(e);
        }
        title = std::make_shared<LocalizedString>();
        // The title starts out as the success text, so only a failure has to change it.
        title->SetEntry("PlayTable", "tutorialComplete");
        engine.CreateGameObject("Title", &elements[0]->transform())->AddComponent<UIText>()->BindLocalized(title);
        card = panel->AddComponent<Tutorial_End_Game_Canvas_Manager>();
        // The card addresses its elements by position, so they are handed over in order and before
        // its first tick.
        for (GameObject* e : elements) card->_canvasRenderer.emplace_back(e);
        Tick();
    }
    bool Revealed() {
        // Steps until the element at WayOn is switched on, for at most 600 frames or 12 s, and
        // returns false if it never appears. It is meant to be called after EndTutorial.
        for (int i = 0; i < 600 && !elements[Tutorial_End_Game_Canvas_Manager::WayOn]->activeSelf(); ++i) Tick();
        return elements[Tutorial_End_Game_Canvas_Manager::WayOn]->activeSelf();
    }
};

TEST_F(TutorialEndCard, AFirstCompletionMarksTheTutorialPlayedAndLeadsToTheStartScreen) {
    EndTutorial(12);
    // No frame has passed since the event, so saving and choosing the next scene must happen while
    // it is handled.
    EXPECT_TRUE(store().GetBool("TutorialPlayed", false));
    EXPECT_TRUE(scene->goToStartScene);
    EXPECT_EQ(title->key(), "tutorialComplete");
    EXPECT_TRUE(Revealed());
    // The tutorial must leave no trace in the records of ordinary levels; the 3 is the index of
    // the scene loaded in SetUp.
    for (const char* key : {"HighestLevel", "Highscore3", "Stars3", "ActiveScene"})
        EXPECT_FALSE(store().HasKey(key)) << key;
}

TEST_F(TutorialEndCard, ALaterCompletionChangesNothing) {
    // Set after the card was built, so the flag has to be read when the tutorial ends.
    store().SetBool("TutorialPlayed", true);
    EndTutorial(12);
    EXPECT_FALSE(scene->goToStartScene);
    EXPECT_TRUE(Revealed());
}

TEST_F(TutorialEndCard, AFailureSavesNothingAndShowsTheFailureTitle) {
    // A total of 0 counts as a failure. HasKey is stricter than GetBool here, as even a stored
    // false would fail the test.
    EndTutorial(0);
    EXPECT_FALSE(store().HasKey("TutorialPlayed"));
    EXPECT_FALSE(scene->goToStartScene);
    EXPECT_EQ(title->key(), "tutorialFailed");
    EXPECT_TRUE(Revealed());
}

}  // namespace
