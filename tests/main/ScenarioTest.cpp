/*
 * Hands scenario text straight to ParseScenario, without a file on disk, and checks what comes
 * back. Good text must become typed actions in time order; bad text must raise an AssetError
 * holding the file name passed in, the path of the faulty field and what was expected there. The
 * last test asks only that random bytes end in a result or an AssetError.
 */
#include <gtest/gtest.h>

#include "main/sim/Scenario.hpp"
#include "platform/core/AssetError.hpp"
#include "platform/core/Random.hpp"

TEST(ScenarioFile, ActionsAreReadAndSortedByTime) {
    Scenario s = ParseScenario(R"({"building":"b.json","seed":3,"seconds":60,"bot":"expert","actions":[
        {"t":2,"tap":{"x":0.5,"y":0.25},"finger":1},
        {"t":1,"tap":{"shaft":0,"floor":3}},
        {"t":5,"pause":true},{"t":6,"resume":true},{"t":7,"appClose":true}]})",
                               "s.json");
    EXPECT_EQ(s.building, "b.json");
    EXPECT_EQ(*s.seed, 3u);
    EXPECT_EQ(*s.bot, "expert");
    ASSERT_EQ(s.actions.size(), 5u);
    // The door tap at t 1 is written second but comes out first. The keys choose the kind: shaft
    // and floor give a DoorTap, x and y a ScreenTap.
    EXPECT_EQ(s.actions[0].kind, ScenarioAction::Kind::DoorTap);
    EXPECT_EQ(s.actions[0].floor, 3);
    EXPECT_EQ(s.actions[1].kind, ScenarioAction::Kind::ScreenTap);
    EXPECT_EQ(s.actions[1].finger, 1);
    EXPECT_EQ(s.actions[4].kind, ScenarioAction::Kind::AppClose);
}

TEST(ScenarioFile, ABadFileNamesTheFieldAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* path;
    };
    // An empty path means the document as a whole. An action with two kinds or none is reported at
    // /actions/0, since no single field is at fault.
    const Case cases[] = {
        {"{", ""},
        {"[]", ""},
        {R"({"seed":-1})", "/seed"},
        {R"({"bot":"genius"})", "/bot"},
        {R"({"actions":{}})", "/actions"},
        {R"({"actions":[{"tap":{"shaft":0,"floor":1}}]})", "/actions/0/t"},
        {R"({"actions":[{"t":1,"tap":{"shaft":0}}]})", "/actions/0/tap/floor"},
        {R"({"actions":[{"t":1,"tap":{"x":2,"y":0}}]})", "/actions/0/tap/x"},
        {R"({"actions":[{"t":1,"tap":{"shaft":0,"floor":1},"finger":4}]})", "/actions/0/finger"},
        {R"({"actions":[{"t":1,"pause":true,"resume":true}]})", "/actions/0"},
        {R"({"actions":[{"t":1}]})", "/actions/0"},
    };
    for (const Case& c : cases) {
        try {
            ParseScenario(c.text, "bad.json");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const AssetError& e) {
            EXPECT_EQ(e.file(), "bad.json");
            EXPECT_EQ(e.path(), c.path) << c.text;
            EXPECT_FALSE(e.expected().empty());
        }
    }
}

TEST(ScenarioFile, RandomBytesNeverCrashTheLoader) {
    // The fixed seed makes a failing text come back on the next run.
    RandomSource rng(11);
    for (int i = 0; i < 300; ++i) {
        std::string text(static_cast<size_t>(rng.Range(0, 64)), ' ');
        for (char& ch : text) ch = static_cast<char>(rng.Range(0, 256));
        try {
            ParseScenario(text, "noise.json");
        } catch (const AssetError&) {
        }
    }
}
