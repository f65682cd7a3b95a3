#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/ReplayShelf.hpp"
#include "main/sim/LevelRun.hpp"
#include "support/TempFolder.hpp"

namespace {
const std::string kAssets = TORVANE_ASSETS_DIR;

// Every line a run prints, as torvane-sim prints it, the summary last.
std::vector<std::string> Printed(LevelRun& run) {
    std::vector<std::string> lines;
    run.RunToEnd();
    lines.push_back(run.Summary().dump());
    return lines;
}

struct Played {
    std::vector<std::string> lines;
    std::vector<std::filesystem::path> replays;
    bool strayed = false;
};

Played Play(LevelRun::Options o) {
    Played p;
    LevelRun run(std::move(o), [&](const Trace::Record& r) { p.lines.push_back(r.dump()); });
    for (auto& l : Printed(run)) p.lines.push_back(l);
    p.replays = run.engine().Service<ReplayShelf>().Files();
    p.strayed = run.replayStrayed();
    return p;
}

ScenarioAction Move(double at, ScenarioAction::Kind kind) {
    ScenarioAction a;
    a.at = at;
    a.kind = kind;
    return a;
}

// The bot wins the building while the player pauses, resumes, sends the game away and
// comes back; the level's replay, played again, prints the very same trace.
TEST(Replay, AReplayedLevelPrintsTheTraceItsRecordingPrinted) {
    TempFolder folder;
    LevelRun::Options o;
    o.building = kAssets + "/buildings/01_the_bottoms.json";
    o.assets = kAssets;
    o.seed = 11;
    o.bot = "expert";
    o.dataDir = folder.path() / "save";
    using K = ScenarioAction::Kind;
    o.actions = {Move(20, K::Pause), Move(22.5, K::Resume), Move(40, K::AppClose), Move(43, K::Resume)};
    const Played original = Play(o);
    ASSERT_EQ(original.replays.size(), 1u);
    ASSERT_NE(original.lines.back().find("\"gameOver\":true"), std::string::npos);

    LevelRun::Options again;
    again.assets = kAssets;
    again.replay = original.replays[0];
    const Played replayed = Play(again);
    EXPECT_FALSE(replayed.strayed);
    EXPECT_TRUE(replayed.replays.empty()) << "watching a replay records nothing";
    ASSERT_EQ(replayed.lines.size(), original.lines.size());
    for (size_t i = 0; i < original.lines.size(); ++i) ASSERT_EQ(replayed.lines[i], original.lines[i]) << "line " << i;
}

// A replay whose inputs were changed plays a different level, and says so once its last frame has run.
TEST(Replay, AReplayThatNoLongerFinishesItsLevelSaysSo) {
    TempFolder folder;
    Replay r;
    r.version = "1.0.0";
    r.building = 1;
    r.buildingName = "The Bottoms";
    r.seed = 1;
    r.start.frameCount = 0;
    r.random = RandomSource(1).state();
    r.nextId = 1000;
    r.endFrame = 120;  // nobody taps: two seconds in, the level is far from over
    const auto file = folder.path() / "short.json";
    {
        std::ofstream out(file);
        out << r.Text();
    }
    LevelRun::Options o;
    o.assets = kAssets;
    o.replay = file;
    const Played p = Play(o);
    EXPECT_TRUE(p.strayed);
    EXPECT_NE(p.lines.back().find("\"frames\":120"), std::string::npos) << p.lines.back();
}
}  // namespace
