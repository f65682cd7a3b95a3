/*
 * Checks how the level's counters react to score and VIP events: number labels, wording labels,
 * the row of VIP icons and the flash of the lost line. Tests build the objects by hand, tick once
 * before the first event, then send totals through Points or raise VIPIncremented on the manager.
 * The outcome is read from the label text, the localization key, the animator's state or the
 * line's colour and scale.
 */
#include <string>
#include <vector>

#include "app/In_Game_Audio_Manager.hpp"
#include "hud/HudFixture.hpp"
#include "hud/Loss_Flash.hpp"
#include "hud/Score_Counter.hpp"
#include "hud/Score_Text_Counter.hpp"
#include "hud/VIP_Counter.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/loc/LocalizedString.hpp"
#include "platform/ui/UIText.hpp"

namespace {

class CountersTest : public HudFixture {
protected:
    // The text "scene" is a marker: as long as a label still shows it, its counter has not written
    // anything.
    UIText* NumberLabel(bool gained, bool lost) {
        GameObject* go = engine.CreateGameObject("Number");
        auto* text = go->AddComponent<UIText>();
        text->text = "scene";
        auto* counter = go->AddComponent<Score_Counter>();
        counter->_gained = gained;
        counter->_lost = lost;
        return text;
    }
    // Hands back the localized string rather than the label, because the tests check which key was
    // chosen, not the translated words.
    std::shared_ptr<LocalizedString> WordingLabel(bool gainedText, bool lostText) {
        GameObject* go = engine.CreateGameObject("Wording");
        auto s = std::make_shared<LocalizedString>();
        s->SetEntry("PlayTable", "scene");
        go->AddComponent<UIText>()->BindLocalized(s);
        auto* counter = go->AddComponent<Score_Text_Counter>();
        counter->_gainedText = gainedText;
        counter->_lostText = lostText;
        return s;
    }
};

TEST_F(CountersTest, ANumberLabelShowsGainedLostOrTheirSumAndKeepsTheSceneTextUntilTheFirstEvent) {
    struct Case {
        bool gained, lost;
        const char* shown;
    };
    // With 7 gained and -3 lost, no flag gives the sum 4, and both flags together give the gained
    // points, not the sum.
    const Case cases[] = {{true, false, "7"}, {false, true, "-3"}, {false, false, "4"}, {true, true, "7"}};
    std::vector<UIText*> labels;
    for (const Case& c : cases) labels.push_back(NumberLabel(c.gained, c.lost));
    Tick();
    for (UIText* label : labels) EXPECT_EQ(label->text, "scene");

    Points(7, -3);
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->text, cases[i].shown) << "case " << i;
}

TEST_F(CountersTest, AWordingLabelTakesTheSingularOnlyForExactlyOnePoint) {
    // Zero takes the plural, as do 5 and -2; only 1 gained or -1 lost takes the singular. With
    // neither flag set the key stays as it was.
    struct Case {
        bool gainedText, lostText;
        int gained, lost;
        const char* key;
    };
    const Case cases[] = {
        {true, false, 1, 0, "pointEarned"}, {true, false, 0, 0, "pointsEarned"}, {true, false, 5, -1, "pointsEarned"},
        {false, true, 3, -1, "pointLost"},  {false, true, 3, 0, "pointsLost"},   {false, true, 3, -2, "pointsLost"},
        {false, true, 0, 4, "scene"},  // a positive loss changes nothing
        {false, false, 1, -1, "scene"},
    };
    // Labels of earlier cases stay in the engine and may hear later events too, so each case
    // checks only the string it has just made.
    for (const Case& c : cases) {
        auto s = WordingLabel(c.gainedText, c.lostText);
        Tick();
        Points(c.gained, c.lost);
        EXPECT_EQ(s->key(), c.key) << c.gained << " " << c.lost;
        // The string starts out in PlayTable, so this shows that choosing a new key did not move
        // it to another table.
        if (s->key() != "scene") {
            EXPECT_EQ(s->table(), "PlayTable");
        }
    }
}

TEST_F(CountersTest, VIPIconsFillInOrderAndEachEventThatRaisesTheArrivalsGreetsOnce) {
    int greetings = 0;
    auto* audio = managerObject->AddComponent<In_Game_Audio_Manager>();
    audio->_janitors = {Template("Greeting", [&greetings](GameObject&) { ++greetings; })};

    auto controller = AnimatorController::Load(TORVANE_ASSETS_DIR "/anim/vip_icon.json");
    auto* counter = engine.CreateGameObject("VIP Row")->AddComponent<VIP_Counter>();
    std::vector<Animator*> icons;
    for (int i = 0; i < 3; ++i) {
        auto* a = engine.CreateGameObject("Icon")->AddComponent<Animator>();
        a->SetController(controller);
        icons.push_back(a);
        // The order of this list is the order in which the icons fill: the first delivery changes
        // the first icon.
        counter->_VIPIcons.emplace_back(a);
    }
    Tick();
    auto states = [&] {
        std::vector<int> s;
        for (Animator* a : icons) s.push_back(a->GetInteger("State"));
        return s;
    };

    // The pair holds totals, arrived then delivered. {3, 1} therefore means one of three is
    // delivered, which gives the states 2, 1, 1.
    manager->VIPIncremented.Raise(manager, {3, 0});  // three at once: one greeting
    EXPECT_EQ(states(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(greetings, 1);
    manager->VIPIncremented.Raise(manager, {3, 1});
    EXPECT_EQ(states(), (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(greetings, 2);  // still below the arrived count: greets again
    manager->VIPIncremented.Raise(manager, {3, 2});
    manager->VIPIncremented.Raise(manager, {3, 3});
    EXPECT_EQ(states(), (std::vector<int>{2, 2, 2}));
    // Four events for three arrivals gave three greetings, so greetings follow the events raised
    // while the cache lags behind, not the number of VIPs.
    EXPECT_EQ(greetings, 3);                         // the cache caught up with the three arrivals
    manager->VIPIncremented.Raise(manager, {5, 3});  // more VIPs than icons
    EXPECT_EQ(states(), (std::vector<int>{2, 2, 2}));
}

TEST_F(CountersTest, AVIPIconPopsOncePerChangeAndThenRests) {
    auto* icon = engine.CreateGameObject("Icon")->AddComponent<Animator>();
    icon->SetController(AnimatorController::Load(TORVANE_ASSETS_DIR "/anim/vip_icon.json"));
    Tick();
    // Four seconds of frames: the pop lasts 0.4 s, the resting clips loop for longer.
    auto pops = [&](int state, const std::string& pop, const std::string& rest) {
        // Counts entries into the pop, not frames spent in it: a frame counts only if the state
        // before it was a different one. A pop that lasts many frames gives 1, and one that starts
        // again after resting gives 2.
        icon->SetInteger("State", state);
        int entered = 0;
        // Read before the first tick, so a change made by that very tick is counted as well.
        std::string was = icon->currentStateName();
        for (int i = 0; i < 240; ++i) {
            Tick();
            if (icon->currentStateName() == pop && was != pop) ++entered;
            was = icon->currentStateName();
        }
        EXPECT_EQ(icon->currentStateName(), rest);
        return entered;
    };
    EXPECT_EQ(pops(1, "Arriving", "Arrived"), 1);
    // Goes on from the Arrived state the line above left behind, so the order of these two calls
    // matters.
    EXPECT_EQ(pops(2, "Delivering", "Delivered"), 1);
}

// Only a new loss flashes: gains, repeats of the same total and the first report of no loss do not.
TEST_F(CountersTest, TheLostLineFlashesAtEachNewLossAndSettlesBackToItsOwnColour) {
    GameObject* go = engine.CreateGameObject("Lost");
    auto* line = go->AddComponent<UIText>();
    const Color own{0.9f, 0.4f, 0.4f, 1};
    line->color = own;
    auto* flash = go->AddComponent<Loss_Flash>();
    flash->lines = {line};
    Tick();

    struct Step {
        int gained, lost;
        bool flashes;
    };
    // Each step gives running totals, not changes: going from {5, -1} to {5, -3} is a new loss of
    // two and flashes, while {3, -1} sent twice flashes once.
    const Step steps[] = {{0, 0, false}, {3, 0, false}, {3, -1, true}, {3, -1, false}, {5, -1, false}, {5, -3, true}};
    for (const Step& s : steps) {
        Points(s.gained, s.lost);
        // Read before any tick, while a new flash is still at full strength. The step before has
        // faded to 0, so a leftover cannot pass for a new flash.
        EXPECT_EQ(flash->strength() == 1, s.flashes) << s.gained << " " << s.lost;
        if (s.flashes) {
            EXPECT_EQ(line->color, flash->flash);
            EXPECT_GT(go->transform().localScale().x, 1.2f);
        }
        // The cast drops a part frame, so two extra frames make sure the flash is over before the
        // next step begins.
        Tick(static_cast<int>(flash->seconds / Frame) + 2);
        EXPECT_EQ(flash->strength(), 0);
        EXPECT_EQ(line->color, own);
        EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);
    }
}

}  // namespace
