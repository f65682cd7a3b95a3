#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "bot/BotPlayer.hpp"

namespace {
BotView OneShaft(int carFloor, bool open, std::vector<BotView::Door> doors) {
    BotView v;
    BotView::Shaft s;
    s.carFloor = carFloor;
    s.carOpen = open;
    s.carShut = !open;
    s.doors = std::move(doors);
    v.shafts.push_back(s);
    return v;
}

// Steps the bot at 60 frames per second until it taps or the time runs out.
std::optional<std::pair<double, BotPlayer::Tap>> RunUntilTap(BotPlayer& bot, BotView v, double seconds) {
    for (int f = 0; f < seconds * 60; ++f) {
        v.time = f / 60.0;
        if (auto t = bot.Observe(v)) return std::pair{v.time, *t};
    }
    return std::nullopt;
}
}  // namespace

TEST(BotPlayer, CallsAnIdleCarToWaitingPassengersAfterAHumanDelay) {
    // The casual player sometimes overlooks a shaft, so only its earliest tap is bounded.
    for (auto [skill, lo, hi] : {std::tuple{BotPlayer::Skill::Expert, 0.2, 0.5},
                                 std::tuple{BotPlayer::Skill::Casual, 0.5, 10.0}}) {
        BotPlayer bot(skill, 3);
        BotView v = OneShaft(1, false, {{1}, {2}, {.floor = 3, .waiting = 2, .longestWait = 4.0f}});
        auto tap = RunUntilTap(bot, v, 10);
        ASSERT_TRUE(tap);
        EXPECT_EQ(tap->second.floor, 3);
        EXPECT_GE(tap->first, lo);
        EXPECT_LE(tap->first, hi);
    }
}

TEST(BotPlayer, SendsALoadedOpenCarToTheNearestLitFloorOnlyAfterBoardingSettles) {
    BotPlayer bot(BotPlayer::Skill::Expert, 1);
    BotView v = OneShaft(2, true, {{1, true}, {2}, {4, true}});
    v.shafts[0].riders = 2;
    auto tap = RunUntilTap(bot, v, 5);
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->second.floor, 1);
    EXPECT_GE(tap->first, 0.8);  // gives the riders time to sort themselves
}

TEST(BotPlayer, NeverTapsAnOpenCarWhileSomeoneIsOnTheThreshold) {
    BotPlayer bot(BotPlayer::Skill::Expert, 1);
    BotView v = OneShaft(2, true, {{1, true}, {2}});
    v.shafts[0].riders = 1;
    v.shafts[0].someoneCrossing = true;
    EXPECT_FALSE(RunUntilTap(bot, v, 5));
}

TEST(BotPlayer, TapsNoFasterThanItsRate) {
    BotPlayer bot(BotPlayer::Skill::Expert, 5);
    BotView v = OneShaft(1, false, {{1}, {2, false, 1}, {3, false, 1}});
    v.shafts.push_back(v.shafts[0]);
    std::vector<double> times;
    for (int f = 0; f < 600; ++f) {
        v.time = f / 60.0;
        if (bot.Observe(v)) times.push_back(v.time);
    }
    ASSERT_GE(times.size(), 2u);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 0.25 - 1e-9);
}

// In the tutorial the bot does what the statement on screen asks.
TEST(BotPlayer, FollowsTheTutorialsStatements) {
    BotPlayer bot(BotPlayer::Skill::Expert, 2);
    BotView empty = OneShaft(1, false, {{1}, {2}, {3}});
    EXPECT_FALSE(RunUntilTap(bot, empty, 3)) << "an empty building asks for nothing";
    empty.statement = 0;  // "tap any lift door"
    auto tap = RunUntilTap(bot, empty, 3);
    ASSERT_TRUE(tap);
    EXPECT_NE(tap->second.floor, 1) << "a door where the car does not stand, so the lift is seen to come";

    BotPlayer watcher(BotPlayer::Skill::Expert, 2);
    BotView hurried = OneShaft(1, false, {{1}, {.floor = 3, .waiting = 1, .longestWait = 2.0f}});
    hurried.statement = 4;  // "watch their patience run out"
    EXPECT_FALSE(RunUntilTap(watcher, hurried, 5));
    hurried.statement = 5;
    EXPECT_TRUE(RunUntilTap(watcher, hurried, 5));
}
