/*
 * Checks that controller files load from JSON and that faulty ones are refused with a precise
 * message. The shipped files are read from disk through Load, while the hand-written faults go
 * through Parse, which takes the text and a name to report. A refusal has to be an AssetError
 * carrying the file, the place inside the document and what was expected there. The last test
 * damages real files in a repeatable way and accepts either a successful load or that same error
 * type.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/anim/AnimatorController.hpp"
#include "platform/core/AssetError.hpp"
#include "platform/core/JsonCursor.hpp"

namespace {

const std::filesystem::path kAnimDir = std::filesystem::path(TORVANE_ASSETS_DIR) / "anim";

// Every .json file in the folder is tried, so a new controller is covered without a change here.
// The minimum count keeps the test from passing on a folder in which nothing was found.
TEST(AnimatorControllerAssets, EveryShippedControllerLoads) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kAnimDir)) {
        if (entry.path().extension() != ".json") continue;
        // Adds the file's path to any failure reported in this round of the loop, since the
        // assertion itself is the same for every file.
        SCOPED_TRACE(entry.path().string());
        EXPECT_NO_THROW(AnimatorController::Load(entry.path()));
        ++count;
    }
    EXPECT_GE(count, 7);
}

TEST(AnimatorControllerAssets, TheDoorCarriesTheThreeEventsAndTheOpenBool) {
    auto door = AnimatorController::Load(kAnimDir / "door.json");
    const int open = door->FindParameter("Open");
    ASSERT_GE(open, 0);
    EXPECT_EQ(door->parameters()[open].type, AnimatorController::ParameterType::Bool);
    // Looks up an event by state name and position. ASSERT macros need a function that returns
    // void, so this lambda uses EXPECT; at() throws when the state has too few events, which also
    // fails the test.
    auto eventAt = [&](const char* state, size_t i) {
        const int s = door->FindState(state);
        EXPECT_GE(s, 0) << state;
        return door->states()[s].events.at(i);
    };
    // Event times are fractions of the clip, 0 for its start and 1 for its end. Both values are
    // exact in a float, so plain equality is enough.
    EXPECT_EQ(eventAt("Opening", 0).function, "ED_DoorOpening");
    EXPECT_EQ(eventAt("Opening", 0).time, 0.0f);
    EXPECT_EQ(eventAt("Opening", 1).function, "ED_DoorOpened");
    EXPECT_EQ(eventAt("Opening", 1).time, 1.0f);
    EXPECT_EQ(eventAt("Closing", 0).function, "ED_DoorClosed");
    EXPECT_EQ(eventAt("Closing", 0).time, 1.0f);
}

// The path names the faulty place with members and array positions counted from 0: /states/1/name
// is the name of the second state. An empty path means the whole document.
struct BadCase {
    const char* name;
    const char* json;
    const char* path;
    const char* expected;  // part of what was expected
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadController : public ::testing::TestWithParam<BadCase> {};

// Only part of the expected text is compared, so its wording can grow without breaking the cases,
// but file and path must match exactly. An exception of another type is not caught here and fails
// the test.
TEST_P(BadController, AMalformedControllerNamesFilePathAndWhatWasExpected) {
    const BadCase c = GetParam();
    try {
        AnimatorController::Parse(c.json, "bad.json");
        FAIL() << "loaded";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), "bad.json");
        EXPECT_EQ(e.path(), c.path);
        EXPECT_NE(e.expected().find(c.expected), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos);
    }
}

// The cases go from broken syntax through single members to references between parts. "lenght" is
// misspelt on purpose: an unknown member is refused, so a typing slip cannot silently leave a
// default in force. A duplicate is reported at its second use. The modes allowed in a condition
// depend on the parameter's type, which is why "greater" is refused on a bool and "equals" on an
// int needs a threshold.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadController,
    ::testing::Values(
        BadCase{"NotJson", "{\"states\": [", "/states", "well-formed JSON"},
        BadCase{"NotAnObject", "[1, 2]", "", "an object"}, BadCase{"NoStates", "{}", "/states", "required"},
        BadCase{"EmptyStates", R"({"states": []})", "/states", "at least one state"},
        BadCase{"MisspeltKey", R"({"states": [{"name": "A", "lenght": 2}]})", "/states/0/lenght", "no such member"},
        BadCase{"ZeroLength", R"({"states": [{"name": "A", "length": 0}]})", "/states/0/length", "a number from"},
        BadCase{"DuplicateState", R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name", "not used before"},
        BadCase{"EventTimePastTheEnd", R"({"states": [{"name": "A", "events": [{"time": 1.5, "function": "F"}]}]})",
                "/states/0/events/0/time", "from 0 to 1"},
        BadCase{"UnknownDefault", R"({"states": [{"name": "A"}], "defaultState": "B"})", "/defaultState",
                "the name of a state"},
        BadCase{"BadParameterType", R"({"parameters": [{"name": "P", "type": "trigger"}], "states": [{"name": "A"}]})",
                "/parameters/0/type", "\"bool\", \"float\" or \"int\""},
        BadCase{"UnknownTransitionTarget",
                R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Z", "exitTime": 1}]})",
                "/transitions/0/to", "the name of a state"},
        BadCase{
            "UnknownConditionParameter",
            R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Q", "mode": "if"}]}]})",
            "/transitions/0/conditions/0/parameter", "the name of a parameter"},
        BadCase{"FloatModeOnABool",
                R"({"parameters": [{"name": "P", "type": "bool"}], "states": [{"name": "A"}],
                    "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "P", "mode": "greater"}]}]})",
                "/transitions/0/conditions/0/mode", "\"if\" or \"ifNot\""},
        BadCase{"IntConditionWithoutThreshold",
                R"({"parameters": [{"name": "P", "type": "int"}], "states": [{"name": "A"}],
                    "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "P", "mode": "equals"}]}]})",
                "/transitions/0/conditions/0/threshold", "required"},
        BadCase{"ExitTimeFromAnyState",
                R"({"states": [{"name": "A"}], "transitions": [{"from": "any", "to": "A", "exitTime": 1}]})",
                "/transitions/0/exitTime", "no exit time"},
        BadCase{"TransitionWithNeitherConditionsNorExitTime",
                R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "/transitions/0",
                "conditions or an exit time"},
        BadCase{"SpeedParameterNotAFloat",
                R"({"parameters": [{"name": "P", "type": "bool"}], "states": [{"name": "A", "speedParameter": "P"}]})",
                "/states/0/speedParameter", "float parameter"},
        BadCase{"RootVelocityOfTwoNumbers", R"({"states": [{"name": "A", "rootVelocity": [1, 2]}]})",
                "/states/0/rootVelocity", "three numbers"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimatorControllerAssets, AMissingFileIsAnAssetError) {
    EXPECT_THROW(AnimatorController::Load(kAnimDir / "no_such_controller.json"), AssetError);
}

// Any damage to a controller file is reported as an AssetError or loads: never another exception or a crash.
TEST(AnimatorControllerFuzz, TruncatedAndCorruptedControllersFailCleanly) {
    // A fixed seed makes mt19937 produce the same damage on every run, so a failure can be
    // repeated.
    std::mt19937 rng(1234);
    for (const char* name : {"door", "vip_icon", "pose", "passenger"}) {
        const std::string text = JsonCursor::ReadFile(kAnimDir / (std::string(name) + ".json"));
        // Cuts the text at every third length, starting with the empty text.
        for (size_t n = 0; n < text.size(); n += 3) {
            try {
                AnimatorController::Parse(text.substr(0, n), name);
            } catch (const AssetError&) {
            }
        }
        // The edit positions are taken modulo the text's size, so the file read above must not be
        // empty. Each round starts again from the intact text and changes one to four bytes; an
        // edit may hit the same place twice or leave a byte as it was, so a round that loads is a
        // valid result.
        for (int round = 0; round < 300; ++round) {
            std::string damaged = text;
            const int edits = 1 + static_cast<int>(rng() % 4);
            for (int e = 0; e < edits; ++e) damaged[rng() % damaged.size()] = static_cast<char>(rng() % 256);
            try {
                AnimatorController::Parse(damaged, name);
            } catch (const AssetError&) {
            }
        }
    }
}

}  // namespace
