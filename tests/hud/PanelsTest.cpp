#include "hud/HudFixture.hpp"
#include "hud/In_Game_Canvas_Manager.hpp"
#include "hud/Pause_Game_Canvas_Manager.hpp"

namespace {

// A HUD panel and the pause card side by side, as in a level.
class PanelsTest : public HudFixture {
protected:
    GameObject* hud = nullptr;
    GameObject* card = nullptr;
    GameObject* endPanel = nullptr;

    void SetUp() override {
        hud = FadingPanel("HUD");
        hud->AddComponent<In_Game_Canvas_Manager>()->interactable = true;
        card = FadingPanel("Pause Card");
        card->AddComponent<Pause_Game_Canvas_Manager>()->interactable = true;
        endPanel = FadingPanel("End Buttons");
        endPanel->AddComponent<Pause_Game_Canvas_Manager>()->_neededForEnd = true;
        Tick();
    }
    void Paused(bool paused) {
        manager->PauseGame(paused);  // sets the time scale as the level does
    }
};

TEST_F(PanelsTest, TheHudStartsShownAndThePauseCardsStartHidden) {
    EXPECT_EQ(Alpha(hud), 1);
    EXPECT_TRUE(Interactable(hud));
    for (GameObject* c : {card, endPanel}) {
        EXPECT_EQ(Alpha(c), 0);
        EXPECT_FALSE(Interactable(c));
    }
}

TEST_F(PanelsTest, PausingSwapsHudAndCardWithFadesThatRunWhileTimeStandsStill) {
    Paused(true);
    ASSERT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(Interactable(hud));  // off at once
    Tick(4);                          // 0.08 s of 1/6 s
    EXPECT_GT(Alpha(hud), 0);
    EXPECT_LT(Alpha(hud), 1);
    EXPECT_GT(Alpha(card), 0);
    EXPECT_FALSE(Interactable(card));  // only once fully shown
    Tick(6);
    EXPECT_EQ(Alpha(hud), 0);
    EXPECT_EQ(Alpha(card), 1);
    EXPECT_TRUE(Interactable(card));
    EXPECT_EQ(Alpha(endPanel), 1);  // a card needed at the end is a pause card too
}

TEST_F(PanelsTest, ResumingFadesTheCardOutAndTheHudBackIn) {
    Paused(true);
    Tick(12);
    Paused(false);
    EXPECT_FALSE(Interactable(card));
    Tick(12);
    EXPECT_EQ(Alpha(card), 0);
    EXPECT_EQ(Alpha(hud), 1);
    EXPECT_TRUE(Interactable(hud));
}

TEST_F(PanelsTest, AnApplicationCloseShowsTheCardAndHidesTheHudInTheSameFrame) {
    manager->PauseGameOnAppClose();
    EXPECT_EQ(Alpha(card), 1);
    EXPECT_TRUE(Interactable(card));
    EXPECT_EQ(Alpha(hud), 0);
    EXPECT_FALSE(Interactable(hud));
}

TEST_F(PanelsTest, AnApplicationCloseDuringTheResumeFadeLeavesTheCardShownAndUsable) {
    Paused(true);
    Tick(12);
    Paused(false);
    Tick(2);  // the card is half way out, the HUD half way in
    manager->PauseGameOnAppClose();
    Tick(20);
    EXPECT_EQ(Alpha(card), 1);
    EXPECT_TRUE(Interactable(card));
    EXPECT_EQ(Alpha(hud), 0);
}

TEST_F(PanelsTest, TheEndFadesTheHudOutAndOnlyTheCardsNeededForTheEndIn) {
    End(12);
    Tick(5);  // speed 1.5: 0.1 s gives 0.15
    EXPECT_NEAR(Alpha(endPanel), 0.15f, 0.031f);
    Tick(40);
    EXPECT_EQ(Alpha(hud), 0);
    EXPECT_EQ(Alpha(card), 0);
    EXPECT_EQ(Alpha(endPanel), 1);
}

}  // namespace
