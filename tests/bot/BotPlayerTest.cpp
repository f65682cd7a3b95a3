#include <gtest/gtest.h>

#include <cmath>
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
    for (auto [skill, lo, hi] :
         {std::tuple{BotPlayer::Skill::Expert, 0.2, 0.5}, std::tuple{BotPlayer::Skill::Casual, 0.5, 10.0}}) {
        BotPlayer bot(skill, 3);
        BotView v = OneShaft(1, false, {{1}, {2}, {.floor = 3, .waiting = 2, .standing = 2, .longestWait = 4.0f}});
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

// A newcomer reads only who stands at a door; the expert also counts people standing
// elsewhere (a rally point, another door) whose arrows say they need this shaft.
TEST(BotPlayer, OnlyTheExpertAnswersPeopleWhoWaitAwayFromTheDoor) {
    for (auto [skill, taps] : {std::pair{BotPlayer::Skill::Expert, true}, std::pair{BotPlayer::Skill::Casual, false}}) {
        BotPlayer bot(skill, 4);
        BotView v = OneShaft(1, false, {{1}, {.floor = 3, .waiting = 2, .standing = 0, .crowdAway = true}});
        EXPECT_EQ(RunUntilTap(bot, v, 20).has_value(), taps) << (taps ? "expert" : "casual");
    }
}

// The casual player's eyes rest on one shaft at a time: it answers the shaft it looks at
// (or looked at a reaction ago, as the finger follows the decision), and a call on another
// shaft waits for its glance to move there.
TEST(BotPlayer, TheCasualPlayerServesTheShaftItLooksAt) {
    const double reaction = BotPlayer::HabitsOf(BotPlayer::Skill::Casual).reaction * 1.34;
    BotView v = OneShaft(1, false, {{1}, {.floor = 3, .waiting = 1, .standing = 1, .longestWait = 2.0f}});
    v.shafts.push_back(v.shafts[0]);
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        BotPlayer bot(BotPlayer::Skill::Casual, seed);
        std::vector<double> lookedAt(2, -1e9);  // when each shaft was last in focus
        std::optional<BotPlayer::Tap> tap;
        for (int f = 0; f < 60 * 30 && !tap; ++f) {
            v.time = f / 60.0;
            tap = bot.Observe(v);
            lookedAt[bot.focus()] = v.time;
        }
        ASSERT_TRUE(tap) << "seed " << seed;
        EXPECT_LE(v.time - lookedAt[tap->shaft], reaction) << "seed " << seed;
    }
    EXPECT_EQ(BotPlayer(BotPlayer::Skill::Expert, 1).focus(), -1) << "the expert sees every shaft at once";
}

// A call can slip a newcomer's mind for a while, but not once someone there turns colour:
// over many players, some answer a fresh call late, and all answer one promptly once its
// passenger has waited 10 s.
TEST(BotPlayer, AForgottenCallComesBackToMindWhenSomeoneThereColours) {
    const double reaction = BotPlayer::HabitsOf(BotPlayer::Skill::Casual).reaction * 1.34 + 0.1;
    for (auto [waitedBefore, someLate] : {std::pair{2.0f, true}, std::pair{11.0f, false}}) {
        int late = 0;
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            BotPlayer bot(BotPlayer::Skill::Casual, seed);
            BotView v = OneShaft(1, false, {{1}, {.floor = 2, .waiting = 1, .standing = 1}});
            std::optional<double> tappedAt;
            for (int f = 0; f < 60 * 30 && !tappedAt; ++f) {
                v.time = f / 60.0;
                v.shafts[0].doors[1].longestWait = waitedBefore + static_cast<float>(v.time);
                if (bot.Observe(v)) tappedAt = v.time;
            }
            ASSERT_TRUE(tappedAt) << "seed " << seed;
            const double coloursAt = std::max(0.0, 10.0 - waitedBefore);
            EXPECT_LE(*tappedAt, coloursAt + reaction) << "seed " << seed << ": the colour is never overlooked";
            late += *tappedAt > reaction;
        }
        if (someLate) {
            EXPECT_GE(late, 3) << "one call in four slips the mind";
            EXPECT_LE(late, 20);
        } else {
            EXPECT_EQ(late, 0);
        }
    }
}

// Fingers land around a door, not on its centre: the newcomer's taps spread by its habit,
// the expert's land where it aims.
TEST(BotPlayer, TapsSpreadAroundTheDoorByTheFingersHabit) {
    for (auto skill : {BotPlayer::Skill::Casual, BotPlayer::Skill::Expert}) {
        double sum = 0, squares = 0;
        int n = 0;
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            BotPlayer bot(skill, seed);
            BotView v = OneShaft(1, false, {{1}, {.floor = 2, .waiting = 1, .standing = 1, .longestWait = 12.0f}});
            auto tap = RunUntilTap(bot, v, 10);
            ASSERT_TRUE(tap);
            for (float d : {tap->second.dx, tap->second.dy}) {
                sum += d;
                squares += d * d;
                ++n;
            }
        }
        const double mean = sum / n, spread = std::sqrt(squares / n - mean * mean);
        const double want = BotPlayer::HabitsOf(skill).scatter;
        EXPECT_NEAR(mean, 0, 0.2 * want + 1e-6);
        EXPECT_NEAR(spread, want, 0.15 * want + 1e-6);
    }
}
