#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/sim/LevelRun.hpp"

namespace {
const std::string kAssets = TORVANE_ASSETS_DIR;

LevelRun::Options Building1(uint64_t seed, double seconds, const std::string& bot) {
    LevelRun::Options o;
    o.building = kAssets + "/buildings/01_the_bottoms.json";
    o.assets = kAssets;
    o.seed = seed;
    o.seconds = seconds;
    o.bot = bot;
    return o;
}

struct Recorded {
    std::vector<Trace::Record> lines;
    Trace::Record summary;
};

Recorded Play(LevelRun::Options o) {
    Recorded r;
    LevelRun run(std::move(o), [&](const Trace::Record& line) { r.lines.push_back(line); });
    run.RunToEnd();
    r.summary = run.Summary();
    return r;
}

std::vector<Trace::Record> Events(const Recorded& r, const std::string& name) {
    std::vector<Trace::Record> out;
    for (auto& l : r.lines)
        if (l["event"] == name) out.push_back(l);
    return out;
}
}  // namespace

TEST(LevelRun, TheTraceIsTheSameForTheSameBuildingScenarioAndSeed) {
    Recorded a = Play(Building1(5, 40, "expert"));
    Recorded b = Play(Building1(5, 40, "expert"));
    ASSERT_EQ(a.lines.size(), b.lines.size());
    for (size_t i = 0; i < a.lines.size(); ++i) ASSERT_EQ(a.lines[i].dump(), b.lines[i].dump()) << "line " << i;
    auto all = [](const Recorded& r) {
        std::string text;
        for (auto& l : r.lines) text += l.dump() + "\n";
        return text;
    };
    EXPECT_NE(all(a), all(Play(Building1(6, 40, "expert"))));  // the seed matters
}

TEST(LevelRun, TheSummaryAgreesWithTheTrace) {
    Recorded r = Play(Building1(2, 120, "expert"));
    int deliveredPoints = 0;
    for (auto& d : Events(r, "delivered")) deliveredPoints += d["points"].get<int>();
    auto points = Events(r, "points");
    ASSERT_FALSE(points.empty());
    EXPECT_GT(deliveredPoints, 0);
    EXPECT_EQ(r.summary["gained"], deliveredPoints);
    EXPECT_EQ(r.summary["gained"], points.back()["gained"]);
    EXPECT_EQ(r.summary["lost"], points.back()["lost"]);
    EXPECT_EQ(r.summary["delivered"], static_cast<int>(Events(r, "delivered").size()));
    EXPECT_EQ(r.summary["gaveUp"], static_cast<int>(Events(r, "gave_up").size()));
    EXPECT_EQ(r.summary["total"], r.summary["gained"].get<int>() + r.summary["lost"].get<int>());
    if (r.summary["gameOver"] == false) EXPECT_EQ(r.summary["frames"], 120 * 60);
}

TEST(LevelRun, AScriptedDoorTapGoesThroughTheInputPathAndSendsTheCar) {
    LevelRun::Options o = Building1(1, 3, "none");
    ScenarioAction tap;
    tap.at = 1.0;
    tap.shaft = 0;
    tap.floor = 3;
    o.actions.push_back(tap);
    Recorded r = Play(o);
    auto taps = Events(r, "tap");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0]["shaft"], 0);
    EXPECT_EQ(taps[0]["floor"], 3);
    auto sent = Events(r, "car_sent");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["floor"], 3);
    EXPECT_LE(sent[0]["frame"].get<int>() - taps[0]["frame"].get<int>(), 2);
}

TEST(LevelRun, PausingStopsScaledTimeUntilResumed) {
    LevelRun::Options o = Building1(1, 8, "none");
    ScenarioAction pause, resume;
    pause.at = 2;
    pause.kind = ScenarioAction::Kind::Pause;
    resume.at = 5;
    resume.kind = ScenarioAction::Kind::Resume;
    o.actions = {pause, resume};
    Recorded r = Play(o);
    auto p = Events(r, "pause");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0]["paused"], true);
    EXPECT_EQ(p[1]["paused"], false);
    // Three real seconds pass while paused, but the level's clock stands still.
    EXPECT_NEAR(p[1]["t"].get<double>() - p[0]["t"].get<double>(), 0.0, 0.02);
}

TEST(LevelRun, WithNobodyPlayingTheLevelEndsAtMinusTenThroughPassengersGivingUp) {
    Recorded r = Play(Building1(3, 900, "none"));
    EXPECT_EQ(r.summary["gameOver"], true);
    EXPECT_LE(r.summary["total"].get<int>(), -10);
    // Passengers who give up cost a point each; a waiting VIP costs more on top.
    EXPECT_GT(r.summary["gaveUp"].get<int>(), 0);
    EXPECT_EQ(r.summary["delivered"], 0);
    EXPECT_EQ(r.summary["gained"], 0);
    ASSERT_EQ(Events(r, "game_end").size(), 1u);
}
