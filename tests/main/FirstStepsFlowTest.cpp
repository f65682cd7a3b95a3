#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/Main_Scene_Audio_Manager.hpp"
#include "main/sim/LevelRun.hpp"
#include "main/sim/Scenario.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/save/SaveStore.hpp"
#include "platform/ui/UIImage.hpp"
#include "support/TempFolder.hpp"

namespace {

using Lines = std::vector<Trace::Record>;

// One run of a committed scenario against the save folder, as one start of the game;
// `atEnd` looks at the game as the run leaves it.
Lines Play(const std::string& scenario, const std::filesystem::path& dataDir, const std::function<void()>& atEnd = {}) {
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
    if (atEnd) atEnd();
    return lines;
}

std::vector<std::string> Scenes(const Lines& lines) {
    std::vector<std::string> names;
    for (const auto& l : lines)
        if (l["event"] == "scene") names.push_back(l["name"]);
    return names;
}

// The position of the first line from `from` on that carries all the fields; lines.size() if none.
size_t Find(const Lines& lines, const Trace::Record& fields, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i) {
        bool all = true;
        for (auto it = fields.begin(); it != fields.end(); ++it)
            all = all && lines[i].contains(it.key()) && lines[i][it.key()] == *it;
        if (all) return i;
    }
    return lines.size();
}

bool Has(const Lines& lines, const Trace::Record& fields) { return Find(lines, fields) < lines.size(); }

// From a fresh save folder: the menu, building 1 won, the level-up glide to building 2,
// building 3 locked until enough stars are held, then a theme and the music switch,
// and a restart that finds everything as it was left. A newcomer (the casual bot) wins
// the first two buildings with too few stars for the third; a practised player (the
// expert) then wins the stars it lacks. Each scenario is one start of the game.
TEST(FirstStepsFlow, AFreshPlayerProgressesChangesTheSettingsAndFindsThemAgain) {
    TempFolder folder;
    const auto data = folder.path() / "save";

    const Lines play = Play("first_steps_play.json", data);
    const std::vector<std::string> scenes = Scenes(play);
    ASSERT_GE(scenes.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + 5),
              (std::vector<std::string>{"Main_Menu", "Building_1", "Main_Menu", "Building_2", "Main_Menu"}));
    const size_t won1 = Find(play, {{"event", "saved"}, {"key", "HighestLevel"}, {"value", 1}});
    const size_t glide = Find(play, {{"event", "menu"}, {"name", "OpeningAnimation"}, {"TurnStuffOn", true}}, won1);
    const size_t at2 = Find(play, {{"event", "saved"}, {"key", "ActiveScene"}, {"value", 2}}, won1);
    const size_t won2 = Find(play, {{"event", "saved"}, {"key", "HighestLevel"}, {"value", 2}}, glide);
    ASSERT_LT(won2, play.size()) << "buildings 1 and 2 won";
    EXPECT_LT(at2, glide) << "the level-up glide ends on building 2";
    EXPECT_EQ(play[glide]["Unlocked"], true);
    const size_t locked = Find(play, {{"event", "menu"}, {"name", "OpeningAnimation"}, {"TurnStuffOn", true}}, won2);
    ASSERT_LT(locked, play.size()) << "the level-up glide to building 3";
    EXPECT_EQ(play[locked]["Unlocked"], false) << "building 3 locked";
    const size_t alert = Find(play, {{"event", "menu"}, {"name", "Alert"}}, locked);
    ASSERT_LT(alert, play.size()) << "the lock pressed";
    int held = 0;
    for (int n : {1, 2}) held += SaveStore(data).GetInt("Stars" + std::to_string(n));
    EXPECT_EQ(play[alert]["StarsNeeded"], 5 - held) << "building 3 asks for five stars in all";
    EXPECT_FALSE(Has(play, {{"event", "tap"}, {"accepted", false}})) << "the bot only presses what it can press";

    const Lines stars = Play("first_steps_stars.json", data);
    const size_t stillLocked =
        Find(stars, {{"event", "menu"}, {"name", "LevelLocked"}, {"Unlocked", false}, {"Multiplier", 1.0}});
    // More stars on whichever of the first two buildings holds the fewest.
    const size_t more = std::min(Find(stars, {{"event", "saved"}, {"key", "Stars1"}}, stillLocked),
                                 Find(stars, {{"event", "saved"}, {"key", "Stars2"}}, stillLocked));
    const size_t opened = Find(stars, {{"event", "scene"}, {"name", "Building_3"}}, more);
    EXPECT_LT(stillLocked, more) << "building 3 is still locked when the game starts again";
    EXPECT_LT(opened, stars.size()) << "with more stars building 3 opens and is played";

    const Lines settings = Play("first_steps_settings.json", data);
    EXPECT_TRUE(Has(settings, {{"event", "saved"}, {"key", "Theme"}, {"value", 0}}));
    EXPECT_TRUE(Has(settings, {{"event", "saved"}, {"key", "MuteMusic"}, {"value", true}}));

    float music = 0;
    bool markShown = false;
    const Lines back = Play("first_steps_return.json", data, [&] {
        auto* sound = GameObject::FindWithTag("GameManager")->GetComponent<Main_Scene_Audio_Manager>();
        ASSERT_TRUE(sound && sound->_audioMixer);
        sound->_audioMixer->GetFloat(Audio_Manager::MusicParameter, music);
        markShown = sound->_audioDoNots.at(0)->enabled();
    });
    EXPECT_TRUE(Has(back, {{"event", "menu"}, {"name", "ChangeTheme"}, {"ThemeNumber", 0}}));
    EXPECT_TRUE(Has(back, {{"event", "menu"}, {"name", "LevelLocked"}, {"Unlocked", true}, {"Multiplier", 0.0}}));
    EXPECT_EQ(music, Audio_Manager::Silent) << "the music stays muted";
    EXPECT_TRUE(markShown) << "the music switch shows it is off";
    const SaveStore store(data);
    EXPECT_EQ(store.GetInt("ActiveScene"), 3) << "the menu opens where the player left it";
    EXPECT_EQ(store.GetInt("HighestLevel"), 2);
    EXPECT_GE(store.GetInt("Stars1") + store.GetInt("Stars2"), 5);
    EXPECT_EQ(store.GetInt("Theme"), 0);
    EXPECT_TRUE(store.GetBool("MuteMusic"));
}

}  // namespace
