#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Replay.hpp"
#include "app/ReplayShelf.hpp"
#include "building/Elevator_Door.hpp"
#include "hud/Ghost_Race.hpp"
#include "main/sim/LevelRun.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/UIText.hpp"
#include "support/TempFolder.hpp"

namespace {
const std::string kAssets = TORVANE_ASSETS_DIR;
constexpr double Step = LevelRun::Step;
constexpr double PressAt = 3;  // the menu's building card is up by then

ScenarioAction Move(double at, ScenarioAction::Kind kind) {
    ScenarioAction a;
    a.at = at;
    a.kind = kind;
    return a;
}

ScenarioAction Press(double at, const char* ui) {
    ScenarioAction a = Move(at, ScenarioAction::Kind::UITap);
    a.ui = ui;
    return a;
}

ScenarioAction PressGhostRace() { return Press(PressAt, "Ghost Race"); }

// The game from the menu with the save folder given, its buttons pressed by the scenario.
LevelRun::Options FromTheMenu(const std::filesystem::path& save, std::vector<ScenarioAction> actions) {
    LevelRun::Options o;
    o.scene = "Main_Menu";
    o.assets = kAssets;
    o.dataDir = save;
    o.seconds = 1e6;
    o.actions = std::move(actions);
    return o;
}

Ghost_Race* RaceOf(Engine& engine) {
    for (const auto& o : engine.objects())
        if (auto* race = o ? o->GetComponent<Ghost_Race>() : nullptr) return race;
    return nullptr;
}

// Building 1 won once by the expert bot: the save folder it leaves holds the building's
// best replay, and the trace of that level says what the ghost must show when.
class GhostRace : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        won = std::make_unique<TempFolder>();
        LevelRun::Options o;
        o.building = kAssets + "/buildings/01_the_bottoms.json";
        o.assets = kAssets;
        o.seed = 2;
        o.bot = "expert";
        o.dataDir = won->path() / "save";
        LevelRun run(o, [](const Trace::Record& r) { original.push_back(r); });
        run.RunToEnd();
        best = run.engine().Service<ReplayShelf>().Best(1).value();
    }
    static void TearDownTestSuite() {
        original.clear();
        won.reset();
    }

    // A save folder of its own with the won progress and the best replay in it.
    std::filesystem::path SaveWithBest() {
        const auto save = folder.path() / "save";
        std::filesystem::copy(won->path() / "save", save, std::filesystem::copy_options::recursive);
        return save;
    }
    std::filesystem::path ReplayIn(const std::filesystem::path& save) const {
        return save / ReplayShelf::FolderName / best.filename();
    }

    // The ghost's total after the level time `t`: the original level began at its frame 0 and never paused.
    static int GhostTotalAt(double t) {
        int total = 0;
        for (const auto& r : original)
            if (r["event"] == "points" && r["frame"].get<double>() * Step <= t + 1e-6)
                total = r["gained"].get<int>() + r["lost"].get<int>();
        return total;
    }
    static int FinalTotal() { return GhostTotalAt(1e9); }

    static inline std::unique_ptr<TempFolder> won;
    static inline std::vector<Trace::Record> original;
    static inline std::filesystem::path best;
    TempFolder folder;
};

// The card offers the race only where this game can play a best replay of the building
// shown; the press loads the building with the ghost's final total announced.
TEST_F(GhostRace, TheCardOffersARaceOnlyWhereABestReplayWaits) {
    struct Case {
        const char* what;
        void (*prepare)(const std::filesystem::path& replay);
        bool offered;
    };
    const Case cases[] = {
        {"no replay kept", [](const std::filesystem::path& r) { std::filesystem::remove(r); }, false},
        {"only another version's replay",
         [](const std::filesystem::path& r) {
             std::stringstream text;
             text << std::ifstream(r).rdbuf();
             std::string s = text.str();
             const std::string version = "\"version\": \"1.0.0\"";
             ASSERT_NE(s.find(version), std::string::npos);
             s.replace(s.find(version), version.size(), "\"version\": \"0.9.0\"");
             std::ofstream(r, std::ios::trunc) << s;
         },
         false},
        {"the building's best replay", [](const std::filesystem::path&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder own;
        const auto save = own.path() / "save";
        std::filesystem::copy(won->path() / "save", save, std::filesystem::copy_options::recursive);
        c.prepare(save / ReplayShelf::FolderName / best.filename());
        std::vector<Trace::Record> lines;
        LevelRun::Options o = FromTheMenu(save, {PressGhostRace()});
        o.seconds = PressAt + 3;
        LevelRun run(o, [&](const Trace::Record& r) { lines.push_back(r); });
        run.RunToEnd();
        std::vector<Trace::Record> presses, races, starts;
        for (const auto& l : lines) {
            if (l["event"] == "tap" && l.value("ui", "") == "Ghost Race") presses.push_back(l);
            if (l["event"] == "race") races.push_back(l);
            if (l["event"] == "level_start") starts.push_back(l);
        }
        ASSERT_EQ(presses.size(), 1u);
        EXPECT_EQ(presses[0]["accepted"].get<bool>(), c.offered);
        ASSERT_EQ(races.size(), c.offered ? 1u : 0u);
        ASSERT_EQ(starts.size(), c.offered ? 1u : 0u);
        if (!c.offered) continue;
        EXPECT_EQ(races[0]["buildIndex"], 1);
        EXPECT_EQ(races[0]["replay"], best.filename().string());
        EXPECT_EQ(races[0]["total"], FinalTotal());
        EXPECT_EQ(starts[0]["buildIndex"], 1);
        Ghost_Race* race = RaceOf(run.engine());
        ASSERT_NE(race, nullptr);
        EXPECT_TRUE(race->racing());
    }
}

// A restart races the ghost again from the same start; leaving the building ends the race,
// and play then plays the building without one.
TEST_F(GhostRace, TheRaceGoesOnThroughRestartsAndEndsWithTheBuilding) {
    std::vector<Trace::Record> lines;
    LevelRun::Options o =
        FromTheMenu(SaveWithBest(), {PressGhostRace(), Press(10, "Pause Button"), Press(12, "Restart"),
                                     Press(18, "Pause Button"), Press(20, "Menu"), Press(26, "Play")});
    o.seconds = 32;
    LevelRun run(o, [&](const Trace::Record& r) { lines.push_back(r); });
    run.RunToEnd();
    std::vector<std::string> seen;  // the scene loads and races, in order
    for (const auto& l : lines) {
        if (l["event"] == "tap" && l.contains("ui")) {
            EXPECT_TRUE(l["accepted"].get<bool>()) << l.dump();
        }
        if (l["event"] == "race") seen.push_back("race");
        if (l["event"] == "scene") seen.push_back(l["name"].get<std::string>());
    }
    const std::vector<std::string> expected{"Main_Menu",  "race",      "Building_1", "race",
                                            "Building_1", "Main_Menu", "Building_1"};
    EXPECT_EQ(seen, expected);
    std::vector<Trace::Record> spawns;  // the first passenger of each try
    bool fresh = true;
    for (const auto& l : lines) {
        if (l["event"] == "level_start") fresh = true;
        if (l["event"] == "spawn" && fresh) {
            spawns.push_back(l);
            fresh = false;
        }
    }
    ASSERT_EQ(spawns.size(), 3u);
    for (const char* field : {"kind", "floor", "desiredFloor"}) EXPECT_EQ(spawns[0][field], spawns[1][field]) << field;
    Ghost_Race* race = RaceOf(run.engine());
    ASSERT_NE(race, nullptr);
    EXPECT_FALSE(race->racing());
    EXPECT_FALSE(race->_panel->activeSelf());
}

// Frame by frame, through a pause of the player's, the ghost's total is the one its level
// had at the same level time, and each door it tapped shows a ring the frame it tapped it.
TEST_F(GhostRace, TheGhostScoresAndTapsWhenItsLevelDid) {
    using K = ScenarioAction::Kind;
    std::vector<Trace::Record> lines;
    LevelRun run(FromTheMenu(SaveWithBest(), {PressGhostRace(), Move(30, K::Pause), Move(34, K::Resume)}),
                 [&](const Trace::Record& r) { lines.push_back(r); });
    std::optional<double> from;  // the race's level began at this scaled time
    std::vector<Trace::Record> ghostTaps;
    for (const auto& r : original)
        if (r["event"] == "tap" && r["accepted"].get<bool>() && r["shaft"].is_number()) ghostTaps.push_back(r);
    ASSERT_FALSE(ghostTaps.empty());
    size_t nextTap = 0;
    int framesChecked = 0;
    bool pausedOnce = false;
    while (run.Advance() && run.engine().time().unscaledTime < 200) {
        if (!from)
            for (const auto& l : lines)
                if (l["event"] == "level_start") from = run.engine().time().time;
        if (!from) continue;
        const double levelTime = run.engine().time().time - *from;
        pausedOnce = pausedOnce || run.engine().time().timeScale == 0;
        Ghost_Race* race = RaceOf(run.engine());
        ASSERT_NE(race, nullptr);
        ASSERT_EQ(race->_score->text, std::to_string(GhostTotalAt(levelTime))) << "at level time " << levelTime;
        ++framesChecked;
        for (; nextTap < ghostTaps.size() && ghostTaps[nextTap]["frame"].get<double>() * Step <= levelTime + 1e-6;
             ++nextTap) {
            const int shaft = ghostTaps[nextTap]["shaft"], floor = ghostTaps[nextTap]["floor"];
            SCOPED_TRACE("ghost tap " + std::to_string(nextTap));
            const Elevator_Door* door = nullptr;
            for (const auto& d : run.level().building.shafts.at(shaft).doors)
                if (d && d->thisFloor == floor) door = d.get();
            ASSERT_NE(door, nullptr);
            bool ringThere = false;
            for (const auto& o : run.engine().objects())
                if (o && o->name.starts_with("Ghost Tap ") && o->activeInHierarchy()) {
                    const Vector3 at = o->transform().position(), face = door->TapCentre();
                    ringThere = ringThere || (std::abs(at.x - face.x) < 1e-4f && std::abs(at.y - face.y) < 1e-4f);
                }
            EXPECT_TRUE(ringThere);
        }
    }
    EXPECT_TRUE(pausedOnce);
    EXPECT_EQ(nextTap, ghostTaps.size()) << "every tap of the ghost's shown";
    EXPECT_GT(framesChecked, 60 * 60);
    EXPECT_EQ(RaceOf(run.engine())->_score->text, std::to_string(FinalTotal()));
}

// The race sets the level off where the ghost's began and adds nothing to it: a player
// who taps as the ghost did keeps level with it, and the raced level's own replay,
// watched without a ghost, prints the race's trace.
TEST_F(GhostRace, APlayerWhoTapsAsTheGhostDidKeepsLevelWithIt) {
    const Replay ghost = Replay::Load(best, Engine::GameVersion);
    const auto save = SaveWithBest();
    std::vector<std::string> lines;
    std::optional<int64_t> levelFrame;  // the frame the race's level began in
    int playerTotal = 0;
    LevelRun run(FromTheMenu(save, {PressGhostRace()}), [&](const Trace::Record& r) {
        lines.push_back(r.dump());
        if (r["event"] == "level_start") levelFrame = r["frame"].get<int64_t>();
        if (r["event"] == "points") playerTotal = r["gained"].get<int>() + r["lost"].get<int>();
    });
    size_t next = 0;
    while (!run.session().finished() && run.engine().time().unscaledTime < 400) {
        // The ghost's touches, made before the frame of its level they were taken in.
        if (levelFrame) {
            const int64_t frame = run.engine().time().frameCount + 1 - *levelFrame + ghost.start.frameCount;
            for (; next < ghost.inputs.size() && ghost.inputs[next].frame <= frame; ++next) {
                const Replay::Input& in = ghost.inputs[next];
                if (in.kind == Replay::Input::Kind::Device && in.event.kind == InputEvent::Kind::TouchDown)
                    run.Tap(in.event.position, in.event.finger);
            }
        }
        run.Advance();
        if (levelFrame) {
            ASSERT_EQ(std::to_string(playerTotal), RaceOf(run.engine())->_score->text);
        }
    }
    ASSERT_TRUE(run.session().finished());
    EXPECT_EQ(playerTotal, ghost.score);

    const auto files = run.engine().Service<ReplayShelf>().Files();
    ASSERT_EQ(files.size(), 2u) << "the ghost's and the race's";
    LevelRun::Options watch;
    watch.assets = kAssets;
    watch.replay = files.back();
    std::vector<std::string> watched;
    LevelRun replayed(watch, [&](const Trace::Record& r) { watched.push_back(r.dump()); });
    replayed.RunToEnd();
    ASSERT_FALSE(replayed.replayStrayed());
    size_t scene = 0;
    while (scene < lines.size() && lines[scene].find("\"event\":\"race\"") == std::string::npos) ++scene;
    ++scene;  // the level's scene line follows the race's
    ASSERT_LE(scene + watched.size(), lines.size());
    for (size_t i = 0; i < watched.size(); ++i) ASSERT_EQ(watched[i], lines[scene + i]) << "line " << i;
}

}  // namespace
