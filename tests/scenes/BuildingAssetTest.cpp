/*
 * Checks that building JSON becomes the right BuildingDescription, and that bad input is refused
 * with an AssetError pointing at the fault. One valid document is the base: the defaults test
 * parses it as it stands, and each row of the error table spoils a fresh copy, so no row affects
 * another. An error is judged by its file name, its JSON pointer and a piece of its expected text,
 * so rewording a message or changing which rule is checked first can fail a row here. Other tests
 * load files from the assets folder or feed in text that breaks off early.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "platform/core/AssetError.hpp"
#include "scenes/BuildingAsset.hpp"
#include "support/CaseName.hpp"

namespace {
using json = nlohmann::json;

// The smallest building the rules accept: three play floors, one shaft.
json MinimalBuilding() {
    // The lists depend on one another: four storeys need four floor entries, and play range 1 to 3
    // needs three spawn points and three frequencies. Floor 4 may be an empty object because it
    // lies above the play range. A change to one number here has to be carried through the others,
    // or rows of the error table will meet a different fault first.
    return json::parse(R"({
      "storeys": 4,
      "floorsThru": [1, 3],
      "floors": [ { "exits": [[-9, -1]] }, { "exits": [[-9, -1]] }, { "exits": [[9, -1]] }, {} ],
      "shafts": [ { "x": 0, "z": 2, "floors": [1, 2, 3] } ],
      "spawnPoints": [[-6, -1], [-6, -1], [6, -1]],
      "spawnFrequency": [1, 0, 1],
      "NPC": ["Basic_NPC"],
      "VIP": "VIP",
      "camera": { "rig": [0, 5, -40], "startSize": 12, "curve": [[0, 0], [1, 1]], "speed": 0.5 },
      "stars": [3, 6, 9],
      "palette": "01_the_bottoms"
    })");
}

// Goes through text rather than handing over the json object, so the parser's own reading of the
// file is tested too. The name "test.json" is what the error table expects back from e.file().
BuildingDescription ParseBuilding(const json& j) { return BuildingAsset::Parse(j.dump(), "test.json"); }

// Ties the parser to a real file. Play range 1 to 6 gives the six spawn points, and the seventh
// storey, index 6, lies outside it and so may have no exits.
TEST(BuildingAsset, TheBottomsLoadsWithItsShaftsPlayRangeAndFirstPassenger) {
    const BuildingDescription d = BuildingAsset::Load(TORVANE_ASSETS_DIR "/buildings/01_the_bottoms.json");
    EXPECT_EQ(d.storeys, 7);
    EXPECT_EQ(d.floorsThruLow, 1);
    EXPECT_EQ(d.floorsThruHigh, 6);
    // Must stop the test on failure, since shafts[1] is indexed just below.
    ASSERT_EQ(d.shafts.size(), 2u);
    EXPECT_FALSE(d.shafts[1].zidivur);            // the out-of-order car is Zidivur's idea
    EXPECT_TRUE(d.floors[6].exitPoints.empty());  // the roof is scenery
    EXPECT_EQ(d.level.spawnPoints.size(), 6u);
    EXPECT_EQ(d.level.NPC.back(), "Basic_NPC");
    EXPECT_EQ(d.level.VIP, "VIP");
    EXPECT_EQ(d.level.camera.curve.Evaluate(1), 1.0f);
    EXPECT_EQ(d.level.palette, "01_the_bottoms");
}

// Works only while MinimalBuilding leaves these fields out; adding one of them there would test
// the given value instead of the default. Speed and capacity have no default number: they stay
// empty optionals when the file doesn't give them.
TEST(BuildingAsset, OptionalFieldsTakeTheirDefaults) {
    const BuildingDescription d = ParseBuilding(MinimalBuilding());
    EXPECT_EQ(d.level.timeBetweenSpawns.x, 3);
    EXPECT_EQ(d.level.timeBetweenSpawns.y, 15);
    EXPECT_EQ(d.level.timeBetweenVIPSpawns.x, 25);
    EXPECT_EQ(d.level.timeBetweenVIPSpawns.y, 35);
    EXPECT_FLOAT_EQ(d.level.camera.CameraValues.x, 3.15f);
    EXPECT_FLOAT_EQ(d.level.camera.CameraValues.y, 13.0f);
    EXPECT_FALSE(d.shafts[0].speed.has_value());
    EXPECT_FALSE(d.shafts[0].capacity.has_value());
    EXPECT_TRUE(d.shafts[0].hasCar);
    EXPECT_EQ(d.level.spawnFrequency[1], 0);  // a floor may be kept free of ordinary passengers
}

// One row of the error table: a single way to spoil the valid building and the error it must
// cause. The path must match in full, while the expected text need only occur somewhere in the
// message.
struct BadBuilding {
    const char* what;
    // Edits the copy in place. It must leave the document invalid, or the test reports that the
    // building was accepted.
    std::function<void(json&)> spoil;
    const char* path;      // the JSON pointer the error must name
    const char* expected;  // a piece of what the error says was expected
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadBuilding. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const BadBuilding& b, std::ostream* os) { *os << b.what; }

// GoogleTest needs a unique name for each case of a suite, so no two rows may have descriptions
// that give the same name.
std::string CaseName(const ::testing::TestParamInfo<BadBuilding>& info) { return CamelCaseName(info.param.what); }

}  // namespace

class BuildingAssetErrors : public ::testing::TestWithParam<BadBuilding> {};

// Parses one spoiled building and inspects the error thrown. An exception of another type is not
// caught here, and GoogleTest then fails the case.
TEST_P(BuildingAssetErrors, NameTheFileTheFieldAndWhatWasExpected) {
    json j = MinimalBuilding();
    GetParam().spoil(j);
    try {
        ParseBuilding(j);
        // Reached only if parsing did not throw; it names the accepted fault and leaves the test.
        FAIL() << "accepted a building with " << GetParam().what;
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), "test.json");
        // The exact pointer shows which rule fired, where several could have. A play range of 1 to
        // 2, for example, also leaves three spawn points for two floors, yet the error must be at
        // /floorsThru.
        EXPECT_EQ(e.path(), GetParam().path) << e.what();
        EXPECT_NE(e.expected().find(GetParam().expected), std::string::npos) << e.what();
    }
}

// Indexes in the pointers count from 0 while floors count from 1, so /floors/1/exits is floor 2.
// Parsing stops at one error, so a row that breaks several rules also fixes which of them is
// reported.
INSTANTIATE_TEST_SUITE_P(
    Table, BuildingAssetErrors,
    ::testing::Values(
        BadBuilding{"no storeys", [](json& j) { j.erase("storeys"); }, "/storeys", "number of storeys"},
        BadBuilding{"a fractional storey count", [](json& j) { j["storeys"] = 3.5; }, "/storeys", "whole number"},
        BadBuilding{"a play range above the building", [](json& j) { j["floorsThru"] = {1, 9}; }, "/floorsThru/1",
                    "from 1 to 4"},
        BadBuilding{"a play range upside down", [](json& j) { j["floorsThru"] = {3, 1}; }, "/floorsThru", "x < y"},
        BadBuilding{"a two-floor play range", [](json& j) { j["floorsThru"] = {1, 2}; }, "/floorsThru",
                    "at least three floors"},
        BadBuilding{"a floor list shorter than the storeys", [](json& j) { j["floors"].erase(3); }, "/floors",
                    "exactly 4"},
        BadBuilding{"a play floor without exits", [](json& j) { j["floors"][1]["exits"] = json::array(); },
                    "/floors/1/exits", "at least one exit"},
        BadBuilding{"an exit outside the storey", [](json& j) { j["floors"][0]["exits"][0] = {-30, -1}; },
                    "/floors/0/exits/0/0", "from -10 to 10"},
        BadBuilding{"a misspelt floor field", [](json& j) { j["floors"][0]["singleRallyPiont"] = true; },
                    "/floors/0/singleRallyPiont", "no such member"},
        BadBuilding{"no shafts", [](json& j) { j["shafts"] = json::array(); }, "/shafts", "at least 1"},
        BadBuilding{"a shaft floor outside the building", [](json& j) { j["shafts"][0]["floors"][2] = 7; },
                    "/shafts/0/floors/2", "from 1 to 4"},
        BadBuilding{"a shaft serving one floor twice", [](json& j) { j["shafts"][0]["floors"][2] = 1; },
                    "/shafts/0/floors/2", "not already listed"},
        BadBuilding{"a zero car speed", [](json& j) { j["shafts"][0]["speed"] = 0; }, "/shafts/0/speed",
                    "a number from"},
        BadBuilding{"a text capacity", [](json& j) { j["shafts"][0]["capacity"] = "six"; }, "/shafts/0/capacity",
                    "whole number"},
        BadBuilding{"two shafts in one place",
                    [](json& j) { j["shafts"].push_back({{"x", 1}, {"z", 2}, {"floors", {1, 2}}}); }, "/shafts/1/x",
                    "at least 2 units"},
        BadBuilding{"a play floor no car serves", [](json& j) { j["shafts"][0]["floors"] = {1, 2}; }, "/shafts",
                    "serving floor 3"},
        BadBuilding{"play floors the cars do not join",
                    [](json& j) {
                        // Floor 3 is still served, so the rule about unserved floors is kept. The
                        // cars join only 1 with 2 and 3 with 4, so a passenger starting on floor
                        // 1, spawn point 0, has no route to floor 3. The new shaft at x = 5 stands
                        // well clear of the one at x = 0.
                        j["shafts"][0]["floors"] = {1, 2};
                        j["shafts"].push_back({{"x", 5}, {"z", 2}, {"floors", {3, 4}}});
                    },
                    "/spawnPoints/0", "none to floor 3"},
        BadBuilding{"a spawn point missing", [](json& j) { j["spawnPoints"].erase(2); }, "/spawnPoints",
                    "3 entries"},
        BadBuilding{"a spawn point behind the doors", [](json& j) { j["spawnPoints"][1] = {-6, 3}; },
                    "/spawnPoints/1/1", "in front of the landing doors"},
        BadBuilding{"a negative frequency", [](json& j) { j["spawnFrequency"][0] = -1; }, "/spawnFrequency/0",
                    "from 0 to 100"},
        BadBuilding{"every frequency 0", [](json& j) { j["spawnFrequency"] = {0, 0, 0}; }, "/spawnFrequency",
                    "at least one frequency above 0"},
        BadBuilding{"more landing doors than any scene should hold",
                    [](json& j) {
                        // Five shafts of 100 floors would make 500 landing doors. The first four
                        // reach exactly 400, which is allowed, so the error falls on the first
                        // floor of the fifth shaft, /shafts/4/floors/0. The other fields are
                        // enlarged to match, so that no earlier rule fires instead.
                        j["storeys"] = 100;
                        j["floorsThru"] = {1, 3};
                        j["width"] = 40;
                        j["floors"] = json::array();
                        // nlohmann reads a brace list of pairs that start with a string as an
                        // object, and other lists as arrays. This gives an object whose "exits"
                        // holds one point, [[-9, -1]].
                        for (int f = 0; f < 100; ++f) j["floors"].push_back({{"exits", {{-9, -1}}}});
                        json all = json::array();
                        for (int f = 1; f <= 100; ++f) all.push_back(f);
                        // Puts the new shafts at x = 4, 8, 12 and 16, far enough apart for the
                        // spacing rule; width 40 above makes room for them.
                        for (int k = 1; k < 5; ++k) j["shafts"].push_back({{"x", 4 * k}, {"z", 2}, {"floors", all}});
                        j["shafts"][0]["floors"] = all;
                    },
                    "/shafts/4/floors/0", "at most 400 landing doors"},
        BadBuilding{"a thousand passenger kinds",
                    [](json& j) { j["NPC"] = std::vector<std::string>(1000, "Basic_NPC"); }, "/NPC", "at most 200"},
        BadBuilding{"a threshold above INT64_MAX, which would wrap to -100",
                    [](json& j) { j["stars"][0] = 18446744073709551516ull; }, "/stars/0", "a whole number from"},
        BadBuilding{"no passenger kinds", [](json& j) { j["NPC"] = json::array(); }, "/NPC", "at least 1"},
        BadBuilding{"an unknown passenger kind", [](json& j) { j["NPC"][0] = "Dragon"; }, "/NPC/0",
                    "a passenger kind (Basic_NPC"},
        BadBuilding{"an unknown VIP kind", [](json& j) { j["VIP"] = "President"; }, "/VIP", "a passenger kind"},
        BadBuilding{"an empty spawn interval", [](json& j) { j["timeBetweenSpawns"] = {5, 5}; },
                    "/timeBetweenSpawns", "x < y"},
        BadBuilding{"no camera", [](json& j) { j.erase("camera"); }, "/camera", "rig"},
        BadBuilding{"a camera behind the building", [](json& j) { j["camera"]["rig"] = {0, 5, 40}; },
                    "/camera/rig", "in front of the building"},
        BadBuilding{"a camera beyond tap reach", [](json& j) { j["camera"]["rig"] = {0, 5, -400}; }, "/camera/rig",
                    "within 250 units"},
        BadBuilding{"a curve that stops short of 1",
                    [](json& j) { j["camera"]["curve"] = {{0, 0}, {1, 0.99}}; }, "/camera/curve", "exactly 1"},
        BadBuilding{"a curve key with no value", [](json& j) { j["camera"]["curve"][1] = {{"time", 1}}; },
                    "/camera/curve/1/value", "value"},
        BadBuilding{"a zero camera size", [](json& j) { j["camera"]["CameraValues"] = {3, 0}; },
                    "/camera/CameraValues/1", "above 0"},
        BadBuilding{"two star thresholds", [](json& j) { j["stars"] = {3, 6}; }, "/stars", "three whole numbers"},
        BadBuilding{"falling star thresholds", [](json& j) { j["stars"] = {5, 4, 9}; }, "/stars/1", "above the one before (5)"},
        BadBuilding{"a palette named by a path", [](json& j) { j["palette"] = "../../secrets"; }, "/palette",
                    "a palette name"},
        BadBuilding{"no palette", [](json& j) { j.erase("palette"); }, "/palette", "palette"},
        BadBuilding{"a detector flash that does not parse",
                    [](json& j) {
                        // The outer braces make the scenery array and the next ones its single
                        // object, hence the index 0 in the pointer. The colour has five hex
                        // digits, a length that HTML colours don't have.
                        j["scenery"] = {{{"kind", "metalDetector"}, {"position", {0, 0, -1}}, {"litColour", "#12345"}}};
                    },
                    "/scenery/0/litColour", "HTML colour"},
        BadBuilding{"an unknown scenery kind",
                    [](json& j) { j["scenery"] = {{{"kind", "castle"}, {"position", {0, 0, 0}}}}; },
                    "/scenery/0/kind", "\"prop\""},
        BadBuilding{"an unknown top-level field", [](json& j) { j["timeBetweenSpawn"] = {3, 15}; },
                    "/timeBetweenSpawn", "no such member"}),
    CaseName);

// Covers failures that come before any building rule can be checked: text that ends too soon, a
// file that isn't there and a folder given as a file.
TEST(BuildingAsset, BrokenJsonAndMissingFilesNameTheFile) {
    try {
        // The text ends straight after the colon, so the fault lies in the value of "storeys", and
        // the pointer must say so although no whole document was read.
        BuildingAsset::Parse("{ \"storeys\": ", "broken.json");
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), "broken.json");
        EXPECT_EQ(e.path(), "/storeys") << "where it broke";
        // Position 0 means that the message starts with these words, a stricter test than finding
        // them somewhere.
        EXPECT_EQ(e.expected().find("well-formed JSON"), 0u) << e.expected();
    }
    try {
        BuildingAsset::Load("/nonexistent/building.json");
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), "/nonexistent/building.json");
    }
    try {
        // A path that exists but is a folder needs its own message, so this looks for that wording
        // rather than just for an error.
        BuildingAsset::LoadFormat(TORVANE_ASSETS_DIR "/buildings");
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_NE(e.expected().find("not a folder"), std::string::npos) << e.what();
    }
}

// A fault is one line whatever the file's keys hold: a key that looks like
// another file's verdict stays inside the pointer, escaped.
TEST(BuildingAsset, AFaultIsOneLineWithItsPointerEscaped) {
    // The key holds a newline, a slash, a tilde and an escape character. As an unknown top-level
    // member it is refused, which brings the whole key into the error's pointer.
    json j = MinimalBuilding();
    j["x\nother.json: ok/~\x1b"] = 1;
    try {
        ParseBuilding(j);
        FAIL();
    } catch (const AssetError& e) {
        // path() has only the JSON Pointer escapes, "/" as "~1" and "~" as "~0"; the newline and
        // the control character are still raw in it.
        EXPECT_EQ(e.path(), "/x\nother.json: ok~1~0\x1b");
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("at /x\\nother.json: ok~1~0\\u001b: expected no such member"),
                  std::string::npos)
            << e.what();
    }
}
