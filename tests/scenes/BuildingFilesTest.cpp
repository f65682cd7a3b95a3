#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/AssetError.hpp"
#include "scenes/BuildingAsset.hpp"
#include "scenes/BuildingValidator.hpp"

namespace {
std::vector<std::filesystem::path> BuildingFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(TORVANE_ASSETS_DIR "/buildings"))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

TEST(BuildingFiles, EveryShippedBuildingKeepsTheFormatAndEveryGameRule) {
    const auto files = BuildingFiles();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        try {
            const auto broken = BuildingValidator::Check(BuildingAsset::LoadFormat(file.string()));
            for (const auto& v : broken) ADD_FAILURE() << "at " << v.path << ": expected " << v.expected;
        } catch (const AssetError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// The build index is the building number everywhere (saved keys, leaderboards, music),
// and the menu walks them in order: ten files, 01 to 10, with their names.
TEST(BuildingFiles, TheTenBuildingsStandInBuildIndexOrder) {
    const std::vector<std::pair<std::string, std::string>> expected{{"01_the_bottoms.json", "The Bottoms"},
                                                                    {"02_taluse.json", "Taluse"},
                                                                    {"03_zidivur.json", "Zidivur"},
                                                                    {"04_point_echo.json", "Point Echo"},
                                                                    {"05_sanctuary.json", "Sanctuary"},
                                                                    {"06_arcadia.json", "Arcadia"},
                                                                    {"07_clare.json", "Clare"},
                                                                    {"08_magnolean.json", "Magnolean"},
                                                                    {"09_silica.json", "Silica"},
                                                                    {"10_the_airlock.json", "The Airlock"}};
    const auto files = BuildingFiles();
    ASSERT_EQ(files.size(), expected.size());
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i].filename().string(), expected[i].first);
        EXPECT_EQ(BuildingAsset::Load(files[i].string()).level.name, expected[i].second);
    }
}

// The final building's orbital lift stands on its 50th floor, the top of the play range.
TEST(BuildingFiles, TheAirlocksPlayRangeEndsOnItsFiftiethFloor) {
    const auto d = BuildingAsset::Load(TORVANE_ASSETS_DIR "/buildings/10_the_airlock.json");
    EXPECT_EQ(d.floorsThruHigh, 50);
    EXPECT_GE(d.storeys, 50);
}

// The out-of-order achievement asks for a level won without ever sending the Zidivur
// car: every route must still exist without it.
TEST(BuildingFiles, ZidivursOutOfOrderCarIsNeverNeeded) {
    auto d = BuildingAsset::Load(TORVANE_ASSETS_DIR "/buildings/03_zidivur.json");
    const auto zidivur = std::count_if(d.shafts.begin(), d.shafts.end(), [](const auto& s) { return s.zidivur; });
    EXPECT_EQ(zidivur, 1);
    for (auto& s : d.shafts)
        if (s.zidivur) s.hasCar = false;
    EXPECT_TRUE(BuildingValidator::Check(d).empty());
}

// The tutorial is a building file of its own: its scripted kinds, and no stars to earn.
TEST(BuildingFiles, TheTutorialKeepsItsOwnRules) {
    const std::string file = TORVANE_ASSETS_DIR "/tutorial/tutorial.json";
    const BuildingDescription d = BuildingAsset::Load(file, BuildingAsset::Use::Tutorial);
    EXPECT_EQ(d.level.NPC, std::vector<std::string>{"Tutorial_NPC"});
    EXPECT_EQ(d.level.VIP, "Tutorial_VIP");
    EXPECT_THROW(BuildingAsset::Load(file), AssetError);  // as a level it lacks its thresholds

    BuildingDescription ordinary = d;
    ordinary.level.NPC = {"Tutorial_NPC", "Basic_NPC"};
    ordinary.level.VIP = "VIP";
    std::vector<std::string> paths;
    for (const auto& v : BuildingValidator::Check(ordinary, BuildingValidator::Use::Tutorial)) paths.push_back(v.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/NPC/1", "/VIP"}));
}
