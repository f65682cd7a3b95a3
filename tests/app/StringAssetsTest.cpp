/*
 * Loads the game's string tables with English as the language and looks up a list of table and key
 * pairs, some written out and some built from number ranges. A failed lookup does not stop the
 * loop, so one run names each bad pair as table/key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StringTables.hpp"
#include "platform/loc/Localization.hpp"

namespace {

// Every entry key the game forms must have an English text.
TEST(StringAssets, EnglishTablesHoldEveryKeyTheGameForms) {
    Localization loc(std::string(TORVANE_ASSETS_DIR) + "/strings",
                     std::vector<std::string>(StringTables::TableNames.begin(), StringTables::TableNames.end()), "en");
    std::vector<std::pair<std::string, std::string>> keys;
    for (const char* k :
         {"overcrowding", "elevatorFull", "soldiersOnly", "ceoWaiting", "speedBonus", "stageFailed", "tutorialFailed",
          "pointsEarned", "pointEarned", "pointsLost", "pointLost", "farewellTitle", "farewellText", "ghost"})
        keys.emplace_back("PlayTable", k);
    for (int n = 1; n <= 10; ++n) keys.emplace_back("MenuTable", "level_" + std::to_string(n));
    // Starts at -1, so the first key is theme_-1 and the range gives twelve keys, not ten as for
    // the levels.
    for (int n = -1; n <= 10; ++n) keys.emplace_back("MenuTable", "theme_" + std::to_string(n));
    for (const char* k : {"locked_1", "locked_n", "confirm", "resetGame", "ghostRace"})
        keys.emplace_back("MenuTable", k);
    for (int n = 0; n <= 8; ++n) keys.emplace_back("TutorialTable", "statement_" + std::to_string(n));
    for (const auto& [table, key] : keys) {
        EXPECT_TRUE(loc.HasEntry(table, key)) << table << "/" << key;
        // An entry can exist and still be blank, which the check above would let through.
        EXPECT_FALSE(loc.GetText(table, key).empty()) << table << "/" << key;
    }
    // The stars-needed alert carries the count as its one argument.
    EXPECT_NE(loc.GetText("MenuTable", "locked_n").find("{0}"), std::string::npos);
}

}  // namespace
