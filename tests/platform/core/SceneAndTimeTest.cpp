/*
 * Checks when a scene load takes effect and what survives it, how time scale splits the two
 * clocks, and the edges of tick counts and random ranges. The scene tests share a build list of
 * three names, of which Level1 alone gets a builder.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "platform/core/Ref.hpp"

namespace {
class Scenes_ : public EngineTest {
protected:
    void SetUp() override {
        // A scene's index is its place in this list, so Level1 is 1 and the 7 asked for below is
        // out of range.
        engine.scenes().SetBuildList({"Starting_Scene", "Level1", "Main_Menu"});
        engine.scenes().SetBuilder("Level1", [](Engine& e) { e.CreateGameObject("level-object"); });
    }
};
}  // namespace

TEST_F(Scenes_, ALoadTakesEffectAtTheEndOfTheFrame) {
    Ref<GameObject> old = Make("old");
    Scenes::LoadScene("Level1");
    EXPECT_TRUE(old);
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(Scenes::ActiveSceneName(), "Level1");
    EXPECT_EQ(Scenes::ActiveSceneIndex(), 1);
    EXPECT_NE(GameObject::Find("level-object"), nullptr);
}

TEST_F(Scenes_, ObjectsKeptAcrossLoadsSurviveWithTheirChildren) {
    GameObject* app = Make("app");
    Ref<GameObject> child = Make("child", app);
    Object::DontDestroyOnLoad(child.get());  // marks the root
    Scenes::LoadScene(1);
    Frames(1);
    EXPECT_TRUE(child);
}

TEST_F(Scenes_, AnUnknownSceneIsRefused) {
    EXPECT_FALSE(engine.scenes().RequestLoad("Nowhere"));
    EXPECT_FALSE(engine.scenes().RequestLoad(7));
}

using Clock = EngineTest;

TEST_F(Clock, ScaledTimeStopsAtScaleZeroAndUnscaledTimeRuns) {
    engine.SetTimeScale(0);
    Frames(60);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    engine.SetTimeScale(0.5);
    Frames(1);
    // Half scale turns a frame of 1/60 second into 1/120.
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 120, 1e-6);
}

TEST(TimeTicks, UnixEpochIsTheRightTickCount) {
    // 1970-01-01 is 719162 days after 0001-01-01.
    EXPECT_EQ(TimeTicks::UnixEpoch, 719162LL * 86400LL * TimeTicks::PerSecond);
    EXPECT_EQ(TimeTicks::FromUnixSeconds(1.0), TimeTicks::UnixEpoch + TimeTicks::PerSecond);
    EXPECT_GT(TimeTicks::SystemUtcNow(), TimeTicks::FromUnixSeconds(1.7e9));
}

TEST(RandomSource, RangeIsHalfOpenAndSeedable) {
    RandomSource a(7), b(7);
    bool sawMin = false;
    for (int i = 0; i < 1000; ++i) {
        int v = a.Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        sawMin |= v == 2;
        // Equal seeds give equal sequences, provided both sources draw equally often; a and b draw
        // once per pass.
        ASSERT_EQ(v, b.Range(2, 5));
    }
    EXPECT_TRUE(sawMin);
    // An empty or reversed range gives back its lower argument's value, 4, in place of failing.
    EXPECT_EQ(a.Range(4, 4), 4);
    EXPECT_EQ(a.Range(4, 1), 4);
}
