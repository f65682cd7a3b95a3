/*
 * Checks that the palettes in the assets folder load and that damaged ones are refused. The good
 * cases follow each building's palette name to its file and read the menu's list; the bad cases
 * spoil a copy of GoodPalette and expect an AssetError with the file, the JSON path and what was
 * wanted. The last test writes its own palettes folder, because it needs a faulty menu list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/core/AssetError.hpp"
#include "scenes/BuildingAsset.hpp"
#include "scenes/PaletteAsset.hpp"
#include "support/CaseName.hpp"
#include "support/TempFolder.hpp"

namespace {
using json = nlohmann::json;

// Parsed anew on each call, so a spoilt copy stays with its case. It mixes hex colours with a
// named one and has a negative bound.
json GoodPalette() {
    return json::parse(R"({
      "elevatorColour": "#e8c547", "buildingColour": "yellow", "backgroundColour": "#101522",
      "bounds": [21, -3], "fogDensity": 1.4, "gradientStrength": 0.3,
      "topFog": 14, "bottomFog": 0, "emissionStrength": 0.9
    })");
}
}  // namespace

TEST(PaletteAsset, EveryBuildingsPaletteAndTheMenusTwelveLoad) {
    // Takes whatever is in the folder, so a new building is covered without a change here, and a
    // file that is not a valid building makes Load throw and the test fail.
    for (const auto& entry : std::filesystem::directory_iterator(TORVANE_ASSETS_DIR "/buildings")) {
        const BuildingDescription d = BuildingAsset::Load(entry.path().string());
        EXPECT_NO_THROW(PaletteAsset::Named(TORVANE_ASSETS_DIR, d.level.palette)) << entry.path();
    }
    EXPECT_EQ(PaletteAsset::MenuList(TORVANE_ASSETS_DIR).size(), PaletteAsset::MenuListSize);
    EXPECT_NO_THROW(PaletteAsset::Named(TORVANE_ASSETS_DIR, "start_screen"));
}

TEST(PaletteAsset, KeepsTheColourTextsAndValuesAsWritten) {
    const auto p = PaletteAsset::Parse(GoodPalette().dump(), "p.json");
    EXPECT_EQ(p->_buildingColour, "yellow");
    EXPECT_EQ(p->_bounds.y, -3.0f);
    EXPECT_FLOAT_EQ(p->_gradientStrength, 0.3f);
}

struct BadPalette {
    const char* what;
    std::function<void(json&)> spoil;
    const char* path;
    const char* expected;
};

class PaletteAssetRefuses : public ::testing::TestWithParam<BadPalette> {};

TEST_P(PaletteAssetRefuses, NamingTheFieldAndWhatWasExpected) {
    json j = GoodPalette();
    GetParam().spoil(j);
    try {
        PaletteAsset::Parse(j.dump(), "p.json");
        FAIL() << "accepted " << GetParam().what;
    } catch (const AssetError& e) {
        // The name handed to Parse is only a label for errors; this test writes no p.json.
        EXPECT_EQ(e.file(), "p.json");
        EXPECT_EQ(e.path(), GetParam().path);
        EXPECT_NE(e.expected().find(GetParam().expected), std::string::npos) << e.what();
    }
}

// The misspelt field is added beside the correct fogDensity, so the fault is the unknown name and
// not a missing value. The colour "#12345" has five hex digits, one short of six.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaletteAssetRefuses,
    ::testing::Values(
        BadPalette{"a colour that does not parse", [](json& j) { j["buildingColour"] = "#12345"; }, "/buildingColour",
                   "HTML colour"},
        BadPalette{"a missing colour", [](json& j) { j.erase("elevatorColour"); }, "/elevatorColour", "HTML colour"},
        BadPalette{"a colour given as a number", [](json& j) { j["backgroundColour"] = 7; }, "/backgroundColour",
                   "HTML colour"},
        BadPalette{"bounds of one number", [](json& j) { j["bounds"] = {3}; }, "/bounds", "pair"},
        BadPalette{"a negative fog", [](json& j) { j["topFog"] = -1; }, "/topFog", "from 0"},
        BadPalette{"a gradient above 1", [](json& j) { j["gradientStrength"] = 2; }, "/gradientStrength", "to 1"},
        BadPalette{"a misspelt field", [](json& j) { j["fogDensty"] = 1; }, "/fogDensty", "no such member"}),
    [](const auto& info) { return CamelCaseName(info.param.what); });

TEST(PaletteAsset, NamesThatWouldLeaveThePalettesFolderAreRefused) {
    for (const char* bad : {"", "../buildings/01_the_bottoms", "/etc/passwd", "a/b", "x.json"}) {
        EXPECT_FALSE(PaletteAsset::IsName(bad)) << bad;
        EXPECT_THROW(PaletteAsset::Named(TORVANE_ASSETS_DIR, bad), AssetError) << bad;
    }
    EXPECT_TRUE(PaletteAsset::IsName("01_the_bottoms"));
}

TEST(PaletteAsset, AMenuListOfElevenOrAMissingPaletteNamesTheFile) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "palettes");
    auto write = [&](const std::string& name, const json& j) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before MenuList reads it.
        std::ofstream(folder.path() / "palettes" / name) << j.dump();
    };
    // Eleven names that all lead to the a.json written next, so only the count is wrong.
    write("menu.json", json{{"palettes", json::array({"a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a"})}});
    write("a.json", GoodPalette());
    try {
        PaletteAsset::MenuList(folder.path());
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_EQ(e.path(), "/palettes");
        EXPECT_NE(e.expected().find("exactly 12"), std::string::npos);
    }
    // Twelve names now pass the count, and the error names the missing palette's file instead of
    // menu.json.
    write("menu.json",
          json{{"palettes", json::array({"a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "gone"})}});
    try {
        PaletteAsset::MenuList(folder.path());
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), (folder.path() / "palettes" / "gone.json").string());
    }
}
