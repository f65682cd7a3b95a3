/*
 * Checks the game rules on a BuildingDescription built in memory, with no JSON involved. Fixture
 * gives a building that breaks no rule, and each test spoils its own copy and hands it to
 * BuildingValidator::Check, which returns a list of violations instead of throwing. The table
 * looks only at the first violation, so it depends on the order in which rules are checked; two
 * other tests count the whole list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "scenes/BuildingValidator.hpp"
#include "support/CaseName.hpp"

namespace {
using Shaft = BuildingDescription::Shaft;

// Makes a shaft at a fixed depth, so tests differ only in x and in the floors served. Fields not
// set here, such as hasCar, keep the defaults of the struct.
Shaft ShaftAt(float x, std::vector<int> floors) {
    Shaft s;
    s.x = x;
    s.z = 2;
    s.floors = std::move(floors);
    return s;
}

// Play range 2..6 of a 7-storey building: shaft 0 serves 2-4, shaft 1 4-6, both in view.
// Floor 4 is where passengers change cars; floor 1 is a lobby nobody plays on, floor 7 the roof.
BuildingDescription Fixture() {
    // Play range 2 to 6 has five floors, so spawnPoints and spawnFrequency have five entries, with
    // index 0 standing for floor 2. The floors list covers the whole building instead, so there
    // floor f is at index f - 1.
    BuildingDescription d;
    d.storeys = 7;
    d.floorsThruLow = 2;
    d.floorsThruHigh = 6;
    d.floors.resize(7);
    for (int f = 2; f <= 6; ++f) d.floors[f - 1].exitPoints = {{-9, 0, -1}};
    d.shafts.push_back(ShaftAt(-2.5f, {2, 3, 4}));
    d.shafts.push_back(ShaftAt(2.5f, {4, 5, 6}));
    d.level.spawnPoints.assign(5, {-6, -1});
    // The last 0 means that no ordinary passenger starts on floor 6. The test of three-car routes
    // relies on this.
    d.level.spawnFrequency = {1, 1, 1, 1, 0};
    d.level.NPC = {"Basic_NPC"};
    // The play range spans heights 3 to 18, as the row for a camera too small states, and 10.5 is
    // the middle of that span.
    d.level.camera.rig = {0, 10.5f, -40};
    d.level.camera.CameraValues = {0, 10};
    d.level.stars = {5, 10, 20};
    return d;
}

// One row of the rule table. Later violations caused by the same change are not looked at.
struct Broken {
    const char* what;
    std::function<void(BuildingDescription&)> spoil;
    const char* path;      // the JSON pointer the first violation must name
    const char* expected;  // a piece of what it says was expected
};
// Lets GoogleTest show a failing case by its description.
void PrintTo(const Broken& b, std::ostream* os) { *os << b.what; }

std::string CaseName(const ::testing::TestParamInfo<Broken>& info) { return CamelCaseName(info.param.what); }

// Puts every violation on a line of its own, for failure messages; an empty list gives an empty
// string.
std::string Listing(const std::vector<BuildingValidator::Violation>& vs) {
    std::string out;
    for (const auto& v : vs) out += "\n  at " + v.path + ": expected " + v.expected;
    return out;
}
}  // namespace

// Guards the other tests: if the fixture itself broke a rule, that violation could come first and
// hide the one a row is about.
TEST(BuildingValidator, TheFixtureKeepsEveryRule) {
    const auto found = BuildingValidator::Check(Fixture());
    EXPECT_TRUE(found.empty()) << Listing(found);
}

TEST(BuildingValidator, ARouteOfThreeCarsIsAllowedAndFourIsNot) {
    // 2-3, 3-4, 4-5, 5-6: from 2, floor 5 takes three cars and floor 6 four.
    BuildingDescription d = Fixture();
    // Neighbouring shafts share one floor, so each further floor up costs one more car. Floor 6
    // keeps the fixture's frequency of 0, so its own four-car way down to floor 2 isn't counted.
    d.shafts = {ShaftAt(-5, {2, 3}), ShaftAt(-1.5f, {3, 4}), ShaftAt(1.5f, {4, 5}), ShaftAt(5, {5, 6})};
    // Takes in the shafts now standing at x = -5 and 5, so the view rule adds nothing to the
    // single violation expected below.
    d.level.camera.CameraValues = {0, 12};
    const auto found = BuildingValidator::Check(d);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].path, "/spawnPoints/0");
    EXPECT_NE(found[0].expected.find("none to floor 6"), std::string::npos) << Listing(found);
    // Floor 3 reaches 6 in three cars; floor 6, four cars from 2, is nobody's start.
    EXPECT_EQ(found.size(), 1u) << Listing(found);
}

// The four are the second star (5 is not above 5), the third (0 is not above 5), the unknown kind,
// and floor 3, index 2, left without exits.
TEST(BuildingValidator, ReportsEveryRuleBrokenNotOnlyTheFirst) {
    BuildingDescription d = Fixture();
    d.level.stars = {5, 5, 0};
    d.level.NPC = {"Dragon"};
    d.floors[2].exitPoints.clear();
    EXPECT_EQ(BuildingValidator::Check(d).size(), 4u) << Listing(BuildingValidator::Check(d));
}

class BuildingValidatorRules : public ::testing::TestWithParam<Broken> {};

// The check for an empty list must end the test, because found[0] is read straight after it.
TEST_P(BuildingValidatorRules, NameTheFieldAndWhatTheGameNeeds) {
    BuildingDescription d = Fixture();
    GetParam().spoil(d);
    const auto found = BuildingValidator::Check(d);
    ASSERT_FALSE(found.empty()) << "accepted a building with " << GetParam().what;
    EXPECT_EQ(found[0].path, GetParam().path) << Listing(found);
    EXPECT_NE(found[0].expected.find(GetParam().expected), std::string::npos) << Listing(found);
}

// A change may break several rules, so a row also fixes which one comes first. A range of 2 to 8,
// for instance, has seven floors but only five spawn points, and /floorsThru must still lead.
INSTANTIATE_TEST_SUITE_P(
    Table, BuildingValidatorRules,
    ::testing::Values(
        Broken{"a play range above the storeys", [](auto& d) { d.floorsThruHigh = 8; }, "/floorsThru",
               "<= 7 (storeys)"},
        Broken{"a two-floor play range",
               [](auto& d) {
                   // Both lists are cut to two entries to fit the range 2 to 3, so their length
                   // rules stay kept.
                   d.floorsThruHigh = 3;
                   d.level.spawnPoints.resize(2);
                   d.level.spawnFrequency.resize(2);
               },
               "/floorsThru", "at least three floors"},
        Broken{"fewer floor entries than storeys", [](auto& d) { d.floors.pop_back(); }, "/floors", "exactly 7"},
        Broken{"a shaft serving a floor above the roof", [](auto& d) { d.shafts[1].floors.push_back(9); },
               "/shafts/1/floors/3", "from 1 to 7"},
        Broken{"a shaft serving one floor twice", [](auto& d) { d.shafts[0].floors.push_back(2); },
               "/shafts/0/floors/3", "not already listed"},
        Broken{"a shaft with one floor", [](auto& d) { d.shafts.push_back(ShaftAt(0, {5})); }, "/shafts/2/floors",
               "at least two floors"},
        Broken{"a spawn point missing", [](auto& d) { d.level.spawnPoints.pop_back(); }, "/spawnPoints", "5 entries"},
        Broken{"frequencies not parallel to the spawn points", [](auto& d) { d.level.spawnFrequency.pop_back(); },
               "/spawnFrequency", "5 entries"},
        Broken{"every frequency 0", [](auto& d) { d.level.spawnFrequency.assign(5, 0); }, "/spawnFrequency",
               "at least one frequency above 0"},
        Broken{"a play floor without exits", [](auto& d) { d.floors[4].exitPoints.clear(); }, "/floors/4/exits",
               "floor 5 of the play range"},
        Broken{"a transfer floor without exits outside the play range",
               [](auto& d) {
                   // With both shafts stopping at floor 1, passengers can change cars there, so it
                   // needs exits although it lies below the play range.
                   d.shafts[0].floors.push_back(1);
                   d.shafts[1].floors.push_back(1);
               },
               "/floors/0/exits", "change cars"},
        Broken{"a play floor no car serves",
               [](auto& d) {
                   // Floor 4 still joins the two shafts, so only floor 6 is lost.
                   d.shafts[1].floors = {4, 5};
               },
               "/shafts", "serving floor 6"},
        Broken{"a play floor served only by a shaft without a car", [](auto& d) { d.shafts[1].hasCar = false; },
               "/shafts", "serving floors 5, 6"},
        Broken{"shafts that never meet",
               [](auto& d) {
                   // Every play floor still has a car, but 2-3 and 4-6 no longer share a floor.
                   // From floor 2, spawn point 0, three floors are out of reach.
                   d.shafts[0].floors = {2, 3};
                   d.floors[0].exitPoints.clear();
               },
               "/spawnPoints/0", "none to floors 4, 5, 6"},
        Broken{"a VIP floor with no route though no passenger spawns there",
               [](auto& d) {
                   // Floor 2 keeps only its VIPs; its one shaft now leads nowhere else.
                   d.shafts.push_back(ShaftAt(0, {2, 1}));
                   d.shafts[0].floors = {3, 4};
                   d.floors[0].exitPoints = {{-9, 0, -1}};
                   // Index 0 is floor 2, which gets no ordinary passengers. It must be reported
                   // all the same, because VIPs start there.
                   d.level.spawnFrequency = {0, 1, 1, 1, 1};
               },
               "/spawnPoints/0", "where VIPs start"},
        Broken{"a camera too small for the play range", [](auto& d) { d.level.camera.CameraValues.y = 6; },
               "/camera/CameraValues/1", "shows heights 3 to 18"},
        Broken{"a shaft out of the portrait view", [](auto& d) { d.shafts[1].x = 8; }, "/shafts/1/x",
               "within the portrait view"},
        Broken{"an unknown passenger kind",
               [](auto& d) {
                   // The valid kind comes first so that the pointer has to pick out entry 1, not
                   // just the list.
                   d.level.NPC = {"Basic_NPC", "Dragon"};
               },
               "/NPC/1", "a passenger kind (Basic_NPC"},
        Broken{"no passenger kinds", [](auto& d) { d.level.NPC.clear(); }, "/NPC", "at least 1"},
        Broken{"the VIP among the ordinary kinds", [](auto& d) { d.level.NPC = {"VIP"}; }, "/NPC/0", "not the VIP"},
        Broken{"a tutorial kind in a building",
               [](auto& d) {
                   d.level.NPC = {"Basic_NPC", "Tutorial_NPC"};
               },
               "/NPC/1", "not one of the tutorial's"},
        Broken{"tourists without a guide",
               [](auto& d) {
                   // Tourist is a known kind, but it is accepted only together with its guide, and
                   // the violation is put on the tourist's entry.
                   d.level.NPC = {"Basic_NPC", "Tourist"};
               },
               "/NPC/1", "\"Tour_Guide\""},
        Broken{"the tutorial's VIP", [](auto& d) { d.level.VIP = "Tutorial_VIP"; }, "/VIP", "the VIP kind"},
        Broken{"an ordinary kind as the VIP", [](auto& d) { d.level.VIP = "Basic_NPC"; }, "/VIP", "the VIP kind"},
        Broken{"an unknown VIP kind", [](auto& d) { d.level.VIP = "President"; }, "/VIP", "a passenger kind"},
        Broken{"a zero first star",
               [](auto& d) {
                   // The values still rise, so only the lower limit of the first star is broken.
                   d.level.stars = {0, 10, 20};
               },
               "/stars/0", "1 or more"},
        Broken{"two equal star thresholds",
               [](auto& d) {
                   // Thresholds must rise strictly; an equal one counts as a fault of the later
                   // entry.
                   d.level.stars = {5, 10, 10};
               },
               "/stars/2", "above the one before (10)"},
        Broken{"falling star thresholds",
               [](auto& d) {
                   // Only 4 is at fault: 9 is above the 4 before it.
                   d.level.stars = {5, 4, 9};
               },
               "/stars/1", "above the one before (5)"}),
    CaseName);
