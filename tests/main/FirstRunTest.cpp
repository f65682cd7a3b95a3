#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ProgressStore.hpp"
#include "main/sim/LevelRun.hpp"
#include "platform/save/SaveStore.hpp"
#include "support/TempFolder.hpp"

namespace {

using Lines = std::vector<nlohmann::json>;

// torvane-sim from the start screen with the expert bot, on a save folder of its own.
Lines FromTheStartScreen(const std::string& dataDir, int seconds) {
    const std::string command = std::string(TORVANE_SIM_EXE) + " --scene Starting_Scene --bot expert --assets " +
                                TORVANE_ASSETS_DIR + " --data-dir " + dataDir + " --seconds " +
                                std::to_string(seconds) + " 2>/dev/null";
    Lines lines;
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return lines;
    std::string line;
    for (int c; (c = std::fgetc(out)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
        line.clear();
    }
    EXPECT_EQ(::pclose(out), 0) << command;
    return lines;
}

std::vector<std::string> Scenes(const Lines& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.value("event", "") == "scene") out.push_back(l["name"]);
    return out;
}

Lines Events(const Lines& lines, const std::string& event) {
    Lines out;
    for (const auto& l : lines)
        if (l.value("event", "") == event) out.push_back(l);
    return out;
}

// A first run goes through the whole tutorial with every statement shown and marks it
// played; the next run waits on the start screen for play, then opens the menu (where
// the bot plays on).
TEST(FirstRun, TheTutorialOnceThenTheStartScreenWaitsForPlay) {
    TempFolder folder;
    const std::string saves = (folder.path() / "save").string();

    const Lines first = FromTheStartScreen(saves, 100);
    ASSERT_FALSE(first.empty());
    // The bot then plays on from the menu, as a player would.
    const std::vector<std::string> firstScenes = Scenes(first);
    ASSERT_GE(firstScenes.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(firstScenes.begin(), firstScenes.begin() + 4),
              (std::vector<std::string>{"Starting_Scene", "Tutorial", "Starting_Scene", "Main_Menu"}));
    std::vector<int> steps;
    for (const auto& t : Events(first, "tutorial")) steps.push_back(t["step"]);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    std::vector<int> shown;
    for (const auto& t : Events(first, "tutorial_text"))
        if (t["shown"] == true) shown.push_back(t["step"]);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    bool played = false;
    for (const auto& s : Events(first, "saved")) played |= s["key"] == "TutorialPlayed" && s["value"] == true;
    EXPECT_TRUE(played);
    const Lines ends = Events(first, "game_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_GT(ends[0]["total"].get<int>(), 0);

    const Lines next = FromTheStartScreen(saves, 10);
    const std::vector<std::string> nextScenes = Scenes(next);
    ASSERT_GE(nextScenes.size(), 2u);
    EXPECT_EQ(nextScenes[0], "Starting_Scene");
    EXPECT_EQ(nextScenes[1], "Main_Menu");
    const Lines taps = Events(next, "tap");
    ASSERT_GE(taps.size(), 1u);
    EXPECT_EQ(taps[0]["ui"], "Play");
    EXPECT_EQ(taps[0]["accepted"], true);
    const Lines scenes = Events(next, "scene");
    EXPECT_GT(scenes[1]["t"].get<double>(), taps[0]["t"].get<double>()) << "the menu opens only after the press";
}

// The pause card's buttons in the tutorial, pressed where a finger would press them: a
// first tutorial cannot be left for the menu (the start screen would bring the player
// back), a later one can.
TEST(FirstRun, OnlyATutorialPlayedBeforeCanBeLeftFromItsPauseCard) {
    for (bool playedBefore : {false, true}) {
        TempFolder folder;
        if (playedBefore) {
            SaveStore store(folder.path() / "save");
            store.SetBool("TutorialPlayed", true);
        }
        LevelRun::Options o;
        o.scene = "Tutorial";
        o.assets = TORVANE_ASSETS_DIR;
        o.dataDir = folder.path() / "save";
        o.seconds = 7;
        auto at = [](double t, ScenarioAction::Kind kind, const std::string& ui = "") {
            ScenarioAction a;
            a.at = t;
            a.kind = kind;
            a.ui = ui;
            return a;
        };
        using K = ScenarioAction::Kind;
        o.actions = {at(3, K::UITap, "Pause Button"), at(4, K::UITap, "Menu"), at(5, K::UITap, "Resume")};
        Lines lines;
        LevelRun run(o, [&](const nlohmann::ordered_json& r) { lines.push_back(nlohmann::json::parse(r.dump())); });
        run.RunToEnd();
        std::vector<bool> accepted;
        for (const auto& t : Events(lines, "tap")) accepted.push_back(t["accepted"]);
        EXPECT_EQ(accepted, (std::vector<bool>{true, playedBefore, !playedBefore}))
            << "played before: " << playedBefore;
        EXPECT_EQ(Scenes(lines).back(), playedBefore ? "Main_Menu" : "Tutorial");
    }
}

}  // namespace
