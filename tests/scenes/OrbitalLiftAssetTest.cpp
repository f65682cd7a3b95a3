/*
 * Loads the tenth building's file and checks its orbital lift, then checks that a damaged lift is
 * refused with a precise message. Each table row edits a newly parsed copy of the good file, and
 * FirstFault runs that copy through the format check and then the game rules. Only the first fault
 * is compared with the row, so a row also depends on the order in which faults are reported.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/core/AssetError.hpp"
#include "scenes/BuildingAsset.hpp"
#include "scenes/BuildingValidator.hpp"
#include "support/CaseName.hpp"

namespace {
using json = nlohmann::json;

// Returns raw JSON, not a BuildingDescription, so that a row can break one field before the loader
// sees it. Each call reads the file again, so no edit reaches another case. A file that cannot be
// read leaves the text empty, and json::parse throws on that.
json TheAirlock() {
    std::ifstream in(TORVANE_ASSETS_DIR "/buildings/10_the_airlock.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str());
}

// One spoilt orbital lift: the first fault found (format or game rule) must name this path.
struct BadLift {
    // Also turned into the test's name by CamelCaseName, which drops spaces and punctuation, so
    // descriptions must still differ without them.
    const char* what;
    std::function<void(json&)> spoil;
    const char* path;
    const char* expected;  // a piece of what the fault says was expected
};
// GoogleTest calls this to print a parameter; otherwise it would dump the struct's bytes.
void PrintTo(const BadLift& b, std::ostream* os) { *os << b.what; }
std::string CaseName(const ::testing::TestParamInfo<BadLift>& info) { return CamelCaseName(info.param.what); }

// The first fault: the loader's format check, else the game rules.
std::pair<std::string, std::string> FirstFault(const json& j) {
    try {
        // ParseFormat throws at a format fault, so the rules below only judge text that parsed. A
        // pair of empty strings means that neither stage found a fault.
        const BuildingDescription d = BuildingAsset::ParseFormat(j.dump(), "airlock.json");
        const auto broken = BuildingValidator::Check(d);
        if (broken.empty()) return {};
        return {broken.front().path, broken.front().expected};
    } catch (const AssetError& e) {
        return {e.path(), e.expected()};
    }
}
}  // namespace

TEST(OrbitalLiftAsset, TheAirlockHasItsLiftOnTheAxisWithZonesPointsAndCurvesEndingAtOne) {
    const BuildingDescription d = BuildingAsset::Load(TORVANE_ASSETS_DIR "/buildings/10_the_airlock.json");
    ASSERT_TRUE(d.orbitalLift.has_value());
    EXPECT_EQ(d.floorsThruHigh, BuildingDescription::OrbitalLift::Floor);
    EXPECT_LE(d.orbitalLift->position.magnitude(), 1.0f);
    EXPECT_FALSE(d.orbitalLift->loadingZones.empty());
    EXPECT_FALSE(d.orbitalLift->insidePoints.empty());
    // Compared exactly, not within a tolerance: the table below has a curve that stops short of 1
    // refused with "exactly 1".
    for (const auto& c : d.orbitalLift->ascent) EXPECT_EQ(c.Evaluate(1), 1.0f);
    EXPECT_EQ(d.orbitalLift->cameraRise.Evaluate(1), 1.0f);
    EXPECT_EQ(d.orbitalLift->cameraFollow.Evaluate(1), 1.0f);
    EXPECT_FALSE(BuildingAsset::Load(TORVANE_ASSETS_DIR "/buildings/09_silica.json").orbitalLift.has_value());
}

class OrbitalLiftFaults : public ::testing::TestWithParam<BadLift> {};

TEST_P(OrbitalLiftFaults, NameTheFieldAndWhatTheFinaleNeeds) {
    json j = TheAirlock();
    // The untouched file must be faultless first, or a fault already in it could be taken for the
    // row's.
    ASSERT_EQ(FirstFault(j).first, "") << FirstFault(j).second;
    GetParam().spoil(j);
    const auto [path, expected] = FirstFault(j);
    EXPECT_EQ(path, GetParam().path) << expected;
    // Only a piece of the message has to match, so its wording can change around that piece.
    EXPECT_NE(expected.find(GetParam().expected), std::string::npos) << expected;
}

INSTANTIATE_TEST_SUITE_P(
    Table, OrbitalLiftFaults,
    ::testing::Values(BadLift{"an unknown field", [](json& j) { j["orbitalLift"]["colour"] = "red"; },
                              "/orbitalLift/colour", "no such member"},
                      BadLift{"a standing point outside the cabin",
                              [](json& j) {
                                  j["orbitalLift"]["insidePoints"][1] = {2, 0};
                              },
                              "/orbitalLift/insidePoints/1", "inside the cabin"},
                      BadLift{"no loading zone", [](json& j) { j["orbitalLift"]["loadingZones"] = json::array(); },
                              "/orbitalLift/loadingZones", "at least 1"},
                      BadLift{"a stage curve short of 1",
                              [](json& j) {
                                  // Nested braces of numbers become JSON arrays, here [[0, 0], [1,
                                  // 0.9]], so the third curve ends at 0.9.
                                  j["orbitalLift"]["ascent"][2] = {{0, 0}, {1, 0.9}};
                              },
                              "/orbitalLift/ascent/2", "exactly 1"},
                      BadLift{"two stage curves", [](json& j) { j["orbitalLift"]["ascent"].erase(2); },
                              "/orbitalLift/ascent", "three easing curves"},
                      BadLift{"a camera follow short of 1",
                              [](json& j) {
                                  j["orbitalLift"]["cameraFollow"] = {{0, 0}, {1, 0.5}};
                              },
                              "/orbitalLift/cameraFollow", "exactly 1"},
                      BadLift{"a play range ending below 50",
                              [](json& j) {
                                  // 39 to 49 is eleven floors, so the twelfth entry, index 11, is
                                  // taken from both lists too; a leftover entry could otherwise be
                                  // the first fault.
                                  j["floorsThru"] = {39, 49};
                                  j["spawnPoints"].erase(11);
                                  j["spawnFrequency"].erase(11);
                              },
                              "/floorsThru/1", "50 as the top of the play range"},
                      BadLift{"a cabin off the axis",
                              [](json& j) {
                                  j["orbitalLift"]["position"] = {-4, 0};
                              },
                              "/orbitalLift/position", "within 1 unit of x = 0"},
                      BadLift{"a cabin against the landing doors",
                              [](json& j) {
                                  // Only the size changes, yet the fault names the position.
                                  j["orbitalLift"]["size"] = {2.8, 4};
                              },
                              "/orbitalLift/position", "in front of the landing doors"},
                      BadLift{"a landing door on floor 50 behind the cabin",
                              [](json& j) {
                                  // A swap leaves the set of x values as it was, so the edit
                                  // cannot put two shafts in one place.
                                  std::swap(j["shafts"][2]["x"],
                                            j["shafts"][4]["x"]);  // the top floor's shaft to x = -1.75
                              },
                              "/shafts/2/x", "clear of the orbital lift's cabin"},
                      BadLift{"a loading zone in the cabin's doorway",
                              [](json& j) {
                                  j["orbitalLift"]["loadingZones"][3] = {0.5, -2.2};
                              },
                              "/orbitalLift/loadingZones/3", "clear of the cabin"},
                      BadLift{"a loading zone on a landing door's waiting spot",
                              [](json& j) {
                                  j["orbitalLift"]["loadingZones"][0] = {5.25, 0.5};
                              },
                              "/orbitalLift/loadingZones/0", "waiting spots"},
                      BadLift{"ordinary passengers only on floor 50",
                              [](json& j) { j["spawnFrequency"] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}; },
                              "/spawnFrequency", "below the top floor"}),
    CaseName);
