#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "main/sim/LevelRun.hpp"
#include "support/TempFolder.hpp"

namespace {
// The Airlock as it is, but with its VIPs coming one to two seconds apart, so the
// expert's won level (and its whole closing sequence) fits in a test.
std::string QuickAirlock(const TempFolder& folder) {
    std::ifstream in(TORVANE_ASSETS_DIR "/buildings/10_the_airlock.json");
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(ss.str());
    j["timeBetweenVIPSpawns"] = {1, 2};
    const std::string file = (folder.path() / "10_the_airlock.json").string();  // the name gives build index 10
    std::ofstream(file) << j.dump();
    return file;
}
}  // namespace

TEST(FinaleRun, TheExpertWinsTheAirlockAndTheOrbitalLiftCompletesItsAscentBeforeTheRunEnds) {
    TempFolder folder;
    LevelRun::Options o;
    o.building = QuickAirlock(folder);
    o.assets = TORVANE_ASSETS_DIR;
    o.seed = 2;
    o.bot = "expert";
    o.seconds = 300;
    std::vector<Trace::Record> lines;
    LevelRun run(o, [&](const Trace::Record& r) { lines.push_back(r); });
    run.RunToEnd();

    // What the closing sequence says, in order, from the first end announcement on.
    std::vector<std::string> ending;
    std::vector<Trace::Record> ends;
    int boarding = -1, aboard = -2;
    for (const auto& r : lines) {
        if (r["event"] == "game_end") {
            ends.push_back(r);
            ending.push_back(r["creditSequenceOver"] ? "game_end over" : "game_end");
        } else if (r["event"] == "orbital") {
            ending.push_back(r["stage"]);
            if (r["stage"] == "boarding") boarding = r["passengers"];
            if (r["stage"] == "activate") aboard = r["passengers"];
        }
    }
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_GT(ends[0]["total"].get<int>(), 0) << "the expert lost the Airlock";
    EXPECT_EQ(ends[1]["total"], ends[0]["total"]);
    EXPECT_EQ(ending, (std::vector<std::string>{"game_end", "doorOpening", "boarding", "doorClosing", "activate",
                                                "ascend", "game_end over", "ascendBeyond", "end"}));
    EXPECT_EQ(aboard, boarding) << "everyone queueing on floor 50 rides the orbital lift";
    EXPECT_EQ(lines.back()["stage"], "end") << "the run ends once the lift has gone";
    EXPECT_TRUE(run.Summary()["gameOver"].get<bool>());
}
