/*
 * Checks that a string table reads one flat JSON object of key to text and refuses anything else
 * with an AssetError. The rejection cases share one parameterized test, which compares the file,
 * the path and part of the expectation in the error. The other tests cover a missing file,
 * truncated and random bytes, and very deep nesting, where an input may be refused but must not
 * crash the parser.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/core/AssetError.hpp"
#include "platform/loc/StringTable.hpp"
#include "support/CaseName.hpp"
#include "support/TempFolder.hpp"

namespace {

TEST(StringTable, ReadsAnObjectOfKeyToText) {
    const auto table =
        StringTable::Parse(R"({"speedBonus": "Speed bonus!", "empty": "", "ünï": "\u00e9{0}"})", "t.json");
    EXPECT_EQ(table.size(), 3u);
    // Stops the test on null, because the next line dereferences the pointer.
    ASSERT_NE(table.Find("speedBonus"), nullptr);
    EXPECT_EQ(*table.Find("speedBonus"), "Speed bonus!");
    // An empty text is a real entry. Only a null pointer stands for a missing key.
    EXPECT_EQ(*table.Find("empty"), "");
    EXPECT_EQ(*table.Find("ünï"), "é{0}");
    // Keys are case-sensitive.
    EXPECT_EQ(table.Find("SpeedBonus"), nullptr);
    EXPECT_EQ(StringTable::Parse("{}", "t.json").size(), 0u);
}

struct BadTable {
    const char* json;
    // A JSON Pointer to the offending entry, empty when the fault is not inside one.
    const char* path;
    const char* expected;  // part of what the error says was expected
};
// Lets GoogleTest print a readable case instead of the bytes of the struct.
void PrintTo(const BadTable& c, std::ostream* os) { *os << c.path << ": " << c.expected << ShortInput(c.json); }

class StringTableRejects : public ::testing::TestWithParam<BadTable> {};

TEST_P(StringTableRejects, NamingTheFileThePathAndWhatWasExpected) {
    try {
        StringTable::Parse(GetParam().json, "assets/strings/en/PlayTable.json");
        FAIL() << "accepted " << GetParam().json;
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), "assets/strings/en/PlayTable.json");
        EXPECT_EQ(e.path(), GetParam().path);
        EXPECT_NE(e.expected().find(GetParam().expected), std::string::npos) << e.what();
        const std::string what = e.what();
        EXPECT_EQ(what.find("assets/strings/en/PlayTable.json: "), 0u) << what;
        EXPECT_NE(what.find("expected"), std::string::npos) << what;
    }
}

// The path tells how far reading got: text that ends inside the value of "a" reports /a, while
// text that ends after the comma has no new key yet and reports an empty path. In a path, ~ is
// written ~0 and / is written ~1, so the key a/b~c becomes /a~1b~0c. A repeated key is an error
// and does not replace the first text, and a second value after the object is refused.
INSTANTIATE_TEST_SUITE_P(Cases, StringTableRejects,
                         ::testing::Values(BadTable{"", "", "well-formed JSON"},
                                           BadTable{"[\"a\"]", "", "an object of entry key to text, found a list"},
                                           BadTable{"\"text\"", "", "found a text"}, BadTable{"null", "", "found null"},
                                           BadTable{R"({"a": "x", "b": 2})", "/b", "a text, found a number"},
                                           BadTable{R"({"a": true})", "/a", "found a truth value"},
                                           BadTable{R"({"a": {"b": "c"}})", "/a", "found an object"},
                                           BadTable{R"({"a": ["x"]})", "/a", "found a list"},
                                           BadTable{R"({"a/b~c": null})", "/a~1b~0c", "found null"},
                                           BadTable{R"({"a": "x", "a": "y"})", "/a", "each key only once"},
                                           BadTable{R"({"a": "x)", "/a", "well-formed JSON"},
                                           BadTable{R"({"a": "x",)", "", "well-formed JSON"},
                                           BadTable{R"({"a": "x"} {})", "", "well-formed JSON"},
                                           BadTable{"{\"a\": \"\xff\"}", "/a", "well-formed JSON"}));

TEST(StringTable, LoadNamesAMissingFile) {
    TempFolder temp;
    // The fr folder is never created, so there is no file to open.
    const auto file = temp.path() / "fr" / "MenuTable.json";
    try {
        StringTable::Load(file);
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), file.string());
        EXPECT_NE(e.expected().find("readable"), std::string::npos);
    }
}

// Truncated and random bytes: an AssetError or a table, nothing else.
TEST(StringTable, TruncatedOrRandomBytesFailCleanly) {
    std::ifstream in(std::string(TORVANE_ASSETS_DIR) + "/strings/en/MenuTable.json", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string good = ss.str();
    // Makes sure that the file was really read; an empty text would leave the loops below without
    // material.
    ASSERT_GT(good.size(), 100u);
    // A prefix of length lastBrace or less lacks the closing brace and so must fail. Longer ones
    // lack at most what follows the brace and could be valid, so they are not tried.
    const auto lastBrace = good.rfind('}');
    for (std::size_t len = 0; len <= lastBrace; ++len)
        EXPECT_THROW(StringTable::Parse(std::string_view(good).substr(0, len), "MenuTable.json"), AssetError) << len;

    std::mt19937 rng(99);
    for (int round = 0; round < 500; ++round) {
        std::string bytes = good;
        // Odd rounds parse up to 63 bytes of pure noise, even rounds the real table with three
        // bytes overwritten.
        if (round % 2) {
            bytes.resize(rng() % 64);
            for (char& c : bytes) c = static_cast<char>(rng());
        } else {
            for (int i = 0; i < 3; ++i) bytes[rng() % bytes.size()] = static_cast<char>(rng());
        }
        // Both outcomes are fine here, because a changed byte inside a text can leave the table
        // valid. Another type of exception would fail the test.
        try {
            StringTable::Parse(bytes, "MenuTable.json");
        } catch (const AssetError&) {
        }
    }
    // Deep nesting stops at the first list instead of recursing.
    EXPECT_THROW(StringTable::Parse(std::string(200000, '['), "deep.json"), AssetError);
    // An object is refused as the value of a key before its contents are read, so the depth does
    // not matter here either.
    EXPECT_THROW(StringTable::Parse("{\"a\":" + std::string(200000, '{'), "deep.json"), AssetError);
}

}  // namespace
