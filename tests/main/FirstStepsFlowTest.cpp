#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/sim/LevelRun.hpp"
#include "main/sim/Scenario.hpp"
#include "platform/save/SaveStore.hpp"
#include "support/TempFolder.hpp"

namespace {

using Lines = std::vector<Trace::Record>;

// One run of a committed scenario against the save folder.
Lines Play(const std::string& scenario, const std::filesystem::path& dataDir) {
    const Scenario s = LoadScenario(TORVANE_SOURCE_DIR "/tests/scenarios/" + scenario);
    LevelRun::Options o;
    o.scene = s.scene;
    o.assets = TORVANE_ASSETS_DIR;
    o.dataDir = dataDir;
    if (s.seed) o.seed = *s.seed;
    if (s.seconds) o.seconds = *s.seconds;
    if (s.bot) o.bot = *s.bot;
    o.actions = s.actions;
    Lines lines;
    LevelRun run(o, [&](const Trace::Record& r) { lines.push_back(r); });
    run.RunToEnd();
    return lines;
}

std::vector<std::string> Scenes(const Lines& lines) {
    std::vector<std::string> names;
    for (const auto& l : lines)
        if (l["event"] == "scene") names.push_back(l["name"]);
    return names;
}

bool Has(const Lines& lines, const Trace::Record& fields) {
    for (const auto& l : lines) {
        bool all = true;
        for (auto it = fields.begin(); it != fields.end(); ++it) all = all && l.contains(it.key()) && l[it.key()] == *it;
        if (all) return true;
    }
    return false;
}

// From a fresh save folder: the menu, building 1 won, the level-up glide to building 2,
// building 3 locked until enough stars are held, then a theme and the music switch,
// and a restart that finds everything as it was left.
TEST(FirstStepsFlow, AFreshPlayerProgressesChangesTheSettingsAndFindsThemAgain) {
    TempFolder folder;
    const auto data = folder.path() / "save";

    const Lines play = Play("first_steps_play.json", data);
    EXPECT_EQ(Scenes(play), (std::vector<std::string>{"Main_Menu", "Building_1", "Main_Menu", "Building_2",
                                                      "Main_Menu", "Building_1", "Main_Menu"}));
    EXPECT_TRUE(Has(play, {{"event", "saved"}, {"key", "HighestLevel"}, {"value", 1}}));
    EXPECT_TRUE(Has(play, {{"event", "menu"}, {"name", "OpeningAnimation"}, {"TurnStuffOn", true}}))
        << "the level-up glide";
    EXPECT_TRUE(Has(play, {{"event", "menu"}, {"name", "Alert"}, {"StarsNeeded", 2}})) << "building 3 locked";
    EXPECT_TRUE(Has(play, {{"event", "saved"}, {"key", "Stars1"}, {"value", 3}})) << "more stars won";
    EXPECT_TRUE(Has(play, {{"event", "menu"}, {"name", "LevelLocked"}, {"Unlocked", true}, {"Multiplier", 1.0}}));
    EXPECT_FALSE(Has(play, {{"event", "tap"}, {"accepted", false}})) << "the bot only presses what it can press";

    const Lines settings = Play("first_steps_settings.json", data);
    EXPECT_TRUE(Has(settings, {{"event", "saved"}, {"key", "Theme"}, {"value", 0}}));
    EXPECT_TRUE(Has(settings, {{"event", "saved"}, {"key", "MuteMusic"}, {"value", true}}));

    const Lines back = Play("first_steps_return.json", data);
    EXPECT_TRUE(Has(back, {{"event", "menu"}, {"name", "ChangeTheme"}, {"ThemeNumber", 0}}));
    EXPECT_TRUE(Has(back, {{"event", "menu"}, {"name", "LevelLocked"}, {"Unlocked", true}, {"Multiplier", 0.0}}));
    const SaveStore store(data);
    EXPECT_EQ(store.GetInt("ActiveScene"), 3) << "the menu opens where the player left it";
    EXPECT_EQ(store.GetInt("HighestLevel"), 2);
    EXPECT_EQ(store.GetInt("Stars1") + store.GetInt("Stars2"), 5);
    EXPECT_TRUE(store.GetBool("MuteMusic"));
}

}  // namespace
