/*
 * Runs whole levels headlessly and judges them by their trace. Most tests build options, let Play
 * run them to the end, and then compare the recorded lines, picked out by event name, with each
 * other or with the closing summary. Scripted actions stand in for a player where a tap or a pause
 * is under test, and a bot plays where passengers have to be delivered. The detector test steps
 * the run itself, because it needs to look at live objects between frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "level/Metal_Detector.hpp"
#include "main/sim/LevelRun.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace {
const std::string kAssets = TORVANE_ASSETS_DIR;

// The seed and the bot decide what happens in the run, so tests that compare or count events set
// both explicitly.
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

// The result is declared before the run because the callback writes into it by reference, and
// locals are destroyed in reverse order.
Recorded Play(LevelRun::Options o) {
    Recorded r;
    LevelRun run(std::move(o), [&](const Trace::Record& line) { r.lines.push_back(line); });
    run.RunToEnd();
    r.summary = run.Summary();
    return r;
}

// Copies matching lines in trace order, so back() is the latest event of that name.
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
    // Stops at the first differing line, since one difference usually shifts all that follows and
    // would flood the output.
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
    // The "points" lines carry running totals, so the last one has to equal the summary.
    EXPECT_EQ(r.summary["gained"], points.back()["gained"]);
    EXPECT_EQ(r.summary["lost"], points.back()["lost"]);
    EXPECT_EQ(r.summary["delivered"], static_cast<int>(Events(r, "delivered").size()));
    EXPECT_EQ(r.summary["gaveUp"], static_cast<int>(Events(r, "gave_up").size()));
    // "lost" is zero or negative, which is why it is added.
    EXPECT_EQ(r.summary["total"], r.summary["gained"].get<int>() + r.summary["lost"].get<int>());
    // The frame count is fixed only if the level was not lost: 120 seconds at 60 frames a second
    // make 7200.
    if (r.summary["gameOver"] == false) {
        EXPECT_EQ(r.summary["frames"], 120 * 60);
    }
}

TEST(LevelRun, AScriptedDoorTapGoesThroughTheInputPathAndSendsTheCar) {
    LevelRun::Options o = Building1(1, 3, "none");
    // The kind is left at its default, a tap on the door given by shaft and floor.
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
    // The car may answer a little after the tap line, but no more than two frames later.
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
    // The 900 seconds are an upper limit, long enough for the level to be lost well before them.
    Recorded r = Play(Building1(3, 900, "none"));
    EXPECT_EQ(r.summary["gameOver"], true);
    // A bound and not an equality: a last loss of two points would take the total from -9 to -11.
    EXPECT_LE(r.summary["total"].get<int>(), -10);
    // Passengers who give up cost a point each; a waiting VIP costs more on top.
    EXPECT_GT(r.summary["gaveUp"].get<int>(), 0);
    EXPECT_EQ(r.summary["delivered"], 0);
    EXPECT_EQ(r.summary["gained"], 0);
    ASSERT_EQ(Events(r, "game_end").size(), 1u);
}

namespace {
// Leaves the kind at its default, a door tap. A different finger number makes it a separate touch
// rather than a repeat of the first.
ScenarioAction DoorTap(double at, int shaft, int floor, int finger = 0) {
    ScenarioAction a;
    a.at = at;
    a.shaft = shaft;
    a.floor = floor;
    a.finger = finger;
    return a;
}
ScenarioAction Control(double at, ScenarioAction::Kind kind) {
    ScenarioAction a;
    a.at = at;
    a.kind = kind;
    return a;
}
}  // namespace

TEST(LevelRun, EveryTapLineSaysWhatTheShaftMadeOfIt) {
    LevelRun::Options o = Building1(1, 8, "none");
    ScenarioAction corner;
    corner.at = 2.0;
    corner.kind = ScenarioAction::Kind::ScreenTap;
    corner.point = {0.02f, 0.02f};  // the street below the building: no door
    // The sequence is one story, each result depending on where the earlier taps left the car. The
    // first tap sends it to floor 3, so the third finds it already bound for that door. At 60
    // frames a second, 0.02 seconds is more than one frame, so the first two taps fall on
    // different frames.
    o.actions = {DoorTap(1.0, 0, 3),
                 DoorTap(1.02, 0, 2, 1),  // a second finger a frame later
                 DoorTap(1.5, 0, 3),
                 corner,
                 DoorTap(4.0, 0, 2),  // the car stands open and empty at floor 3
                 Control(5.0, ScenarioAction::Kind::Pause),
                 DoorTap(5.5, 0, 2),  // clear of the pause card's buttons
                 Control(6.0, ScenarioAction::Kind::Resume)};
    Recorded r = Play(o);
    // "accepted" and "result" are separate answers: a debounced or missed tap still counts as
    // accepted, and of these six only the one during the pause is refused.
    struct Line {
        int shaft, floor;  // -1: null
        bool accepted;
        const char* result;
    };
    const std::vector<Line> expected{{0, 3, true, "sent"},     {0, 2, true, "debounced"}, {0, 3, true, "same_door"},
                                     {-1, -1, true, "missed"}, {0, 2, true, "closing"},   {0, 2, false, "paused"}};
    auto taps = Events(r, "tap");
    ASSERT_EQ(taps.size(), expected.size());
    for (size_t i = 0; i < taps.size(); ++i) {
        const Line& e = expected[i];
        // A tap that hits no door has JSON null for shaft and floor, so it needs its own check
        // instead of a comparison with -1.
        if (e.shaft < 0) {
            EXPECT_TRUE(taps[i]["shaft"].is_null()) << i;
            EXPECT_TRUE(taps[i]["floor"].is_null()) << i;
        } else {
            EXPECT_EQ(taps[i]["shaft"], e.shaft) << i;
            EXPECT_EQ(taps[i]["floor"], e.floor) << i;
        }
        EXPECT_EQ(taps[i]["accepted"], e.accepted) << i;
        EXPECT_EQ(taps[i]["result"], e.result) << i;
    }
}

TEST(LevelRun, PassengersAreTracedWaitingAtTheirDoorAndTurningImpatientBeforeTheyGiveUp) {
    Recorded r = Play(Building1(3, 60, "none"));
    auto gaveUp = Events(r, "gave_up");
    ASSERT_FALSE(gaveUp.empty());
    for (const auto& g : gaveUp) {
        const auto id = g["id"];
        // These are positions in the trace, not times, so the order can be told even between lines
        // of the same frame. -1 means the line was not found.
        int waited = -1, impatient = -1, gone = -1;
        for (size_t i = 0; i < r.lines.size(); ++i) {
            const auto& l = r.lines[i];
            // The event is tested before the id, because not every line has an id. The first
            // waiting line is kept, as the patience is measured from there.
            if (l["event"] == "waiting" && l["id"] == id && waited < 0) {
                waited = static_cast<int>(i);
                EXPECT_TRUE(l["shaft"].is_number()) << l.dump();
                EXPECT_TRUE(l["floor"].is_number()) << l.dump();
            }
            if (l["event"] == "impatient" && l["id"] == id) impatient = static_cast<int>(i);
            if (l["event"] == "gave_up" && l["id"] == id) gone = static_cast<int>(i);
        }
        EXPECT_GE(waited, 0) << id;
        EXPECT_GT(impatient, waited) << id;
        EXPECT_GT(gone, impatient) << id;
        // Impatient ten seconds into the wait, gone past eighteen.
        EXPECT_NEAR(r.lines[impatient]["t"].get<double>() - r.lines[waited]["t"].get<double>(), 10, 0.1) << id;
    }
}

// A passenger that walks out is traced leaving once, after its spawn, and is never heard of again.
TEST(LevelRun, PassengersThatWalkOutAreTracedLeavingOnceAndLast) {
    Recorded r = Play(Building1(3, 90, "expert"));
    std::map<nlohmann::json, size_t> spawned, left;
    for (size_t i = 0; i < r.lines.size(); ++i) {
        const auto& l = r.lines[i];
        // Indexing a const nlohmann::json object with a missing key is undefined, so lines without
        // an id are skipped before it is read.
        if (!l.contains("id")) continue;
        const auto id = l["id"];
        // Tested before this line can be entered into left, so the leaving line itself passes
        // while a second one, or anything later with the same id, fails.
        EXPECT_FALSE(left.count(id)) << "a line after leaving: " << l.dump();
        if (l["event"] == "spawn") spawned[id] = i;
        if (l["event"] == "left") {
            EXPECT_TRUE(spawned.count(id)) << l.dump();
            EXPECT_TRUE(l["floor"].is_number()) << l.dump();
            left[id] = i;
        }
    }
    // Everyone delivered or given up long enough before the end has walked out.
    const double end = r.lines.back()["t"].get<double>();
    // The 20 seconds give people time to reach an exit: if the last line is at 90, only those
    // delivered or gone before 70 must have left. The count makes sure that the loop checked
    // somebody.
    int leavers = 0;
    for (const auto& l : r.lines)
        if ((l["event"] == "delivered" || l["event"] == "gave_up") && l["t"].get<double>() < end - 20) {
            ++leavers;
            EXPECT_TRUE(left.count(l["id"])) << l.dump();
        }
    EXPECT_GT(leavers, 0);
}

TEST(LevelRun, KindsAreTracedInTheBuildingFilesWords) {
    LevelRun::Options o = Building1(4, 40, "none");
    o.building = kAssets + "/buildings/10_the_airlock.json";  // every kind the buildings spawn
    Recorded r = Play(o);
    const std::vector<std::string> words{"Basic_NPC", "Tour_Guide", "Tutorial_NPC", "Tutorial_VIP", "Butler",
                                         "CEO",       "VIP",        "Tourist",      "Soldier"};
    // Counts the lines checked, so that a run which spawned nobody cannot pass.
    int seen = 0;
    for (const char* event : {"spawn", "delivered"})  // deliveries carry the same kind names
        for (const auto& l : Events(r, event)) {
            ++seen;
            EXPECT_NE(std::find(words.begin(), words.end(), l["kind"].get<std::string>()), words.end()) << l.dump();
        }
    EXPECT_GT(seen, 0);
}

// The Bottoms' walk-through gate stands on the way to the ground floor's left exit: its
// lamp lights as people walk out through it and goes out again after them. Two minutes let
// several people leave on the ground floor, whichever exit each takes.
TEST(LevelRun, TheDetectorGateLightsAsPassengersWalkThroughIt) {
    // Not run through Play, since the lamp must be read after every frame while the run and its
    // objects are alive.
    LevelRun run(Building1(3, 120, "expert"));
    GameObject* gate = GameObject::Find("Metal Detector");
    ASSERT_NE(gate, nullptr);
    auto* detector = gate->GetComponent<Metal_Detector>();
    ASSERT_TRUE(detector && detector->_light);
    int flashes = 0, outs = 0;
    bool lit = false;
    while (run.Advance()) {
        const auto& lamp = detector->_light->GetComponent<MeshRenderer>()->material();
        // Compared for exact equality, so any emission other than LitEmission counts as dark.
        const bool now = lamp->GetFloat("_Emission") == Metal_Detector::LitEmission;
        // Counts changes, not lit frames: dark, lit, lit, dark adds one flash and one out. The two
        // totals agree only if the lamp is dark again when the run ends.
        flashes += now && !lit;
        outs += lit && !now;
        lit = now;
    }
    EXPECT_GE(flashes, 1);
    EXPECT_EQ(outs, flashes) << "each flash ends";
}
