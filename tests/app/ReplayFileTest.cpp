/*
 * Checks the replay format and the shelf that keeps replays on disk. Sample builds one valid
 * replay, which the tests write out and read back, spoil one field at a time, or file under
 * various buildings and scores. A refusal is an AssetError that carries the file, the JSON path
 * and what was expected there. The shelf tests work on real files in a temporary folder, and one
 * opens the same folder from a second engine to compare what was kept with what is found again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Replay.hpp"
#include "app/ReplayShelf.hpp"
#include "platform/core/AssetError.hpp"
#include "platform/core/Engine.hpp"
#include "support/CaseName.hpp"
#include "support/TempFolder.hpp"

namespace {
// The result has to be valid, since each bad case spoils a single field of it. Its input frames,
// 9100 to 9201, therefore lie after start.frameCount, 9036, and before endFrame, 9500.
Replay Sample(int building = 3, int score = 20) {
    Replay r;
    r.version = "1.0.0";
    r.building = building;
    r.buildingName = "Zidivur";
    // The largest unsigned 64-bit number: a detour through a signed type or a double would change
    // it.
    r.seed = 18446744073709551615ull;
    r.player = "expert";
    r.score = score;
    r.stars = 1;
    r.start.frameCount = 9036;
    r.start.time = r.start.unscaledTime = 150.600000000012;
    // The second number is the increment, which has to be odd; one of the bad cases makes it 10.
    r.random = {3378191549079094994ull, 11};
    r.nextId = 11456;
    // One record of each type. The middle value does not fit in 32 bits, so it must come back as a
    // long.
    r.records = {{"HighestLevel", std::int32_t{2}},
                 {"lastOpenedTicks", std::int64_t{639000000000000000}},
                 {"TutorialPlayed", true}};
    r.endFrame = 9500;
    Replay::Input tap;
    tap.frame = 9100;
    tap.event = {InputEvent::Kind::TouchDown, 151.7166666666667, {361.8821716308594f, 470.19146728515625f}, 1};
    r.inputs.push_back(tap);
    tap.event.kind = InputEvent::Kind::TouchUp;
    // The same frame as the touch down: equal frames count as in order, and only a step back is
    // refused.
    r.inputs.push_back(tap);
    Replay::Input away;
    away.frame = 9200;
    away.kind = Replay::Input::Kind::AppPause;
    away.on = true;
    r.inputs.push_back(away);
    Replay::Input screen;
    screen.frame = 9201;
    screen.kind = Replay::Input::Kind::Screen;
    screen.width = 720;
    screen.height = 1280;
    r.inputs.push_back(screen);
    return r;
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    const Replay r = Sample();
    const Replay back = Replay::Parse(r.Text(), "r.json", "1.0.0");
    // Equal texts cover all that is written but would miss a value that Text itself rounds, as
    // both sides would be rounded alike. The seed, time and position are therefore compared as
    // numbers too, exactly.
    EXPECT_EQ(back.Text(), r.Text());
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.start.time, r.start.time);
    EXPECT_EQ(back.inputs[0].event.position.x, r.inputs[0].event.position.x);
    EXPECT_EQ(back.records, r.records) << "types survive: an int, a long and a truth value";
}

struct BadCase {
    // Also becomes the test's name through CamelCaseName, so no two cases may share it.
    const char* what;
    std::function<void(nlohmann::json&)> spoil;
    // Where the error must point, as a JSON pointer: /inputs/3/frame is the frame of the fourth
    // input.
    const char* path;
    const char* expected;  // a part of what the message says was expected
};

class ReplayFileRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(ReplayFileRefuses, NamingTheFileTheFieldAndWhatWasExpected) {
    // The spoiling is done on parsed JSON, so the text handed to Parse stays well formed and the
    // changed field is the only thing to refuse.
    nlohmann::json j = nlohmann::json::parse(Sample().Text());
    GetParam().spoil(j);
    try {
        Replay::Parse(j.dump(), "r.json", "1.0.0");
        // Reached only when Parse returns; without it an accepted bad file would pass the test.
        FAIL() << "accepted";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), "r.json");
        EXPECT_EQ(e.path(), GetParam().path) << e.what();
        EXPECT_NE(e.expected().find(GetParam().expected), std::string::npos) << e.what();
    }
}

// The numbers come from Sample. Its level starts at frame 9036, so inputs count from 9037; 9000 at
// index 3 is below the 9200 at index 2; 9501 is past endFrame, 9500. A copy of record 0 becomes
// record 3 and is refused at element 1, its key. Record 2 is the long one although Sample lists it
// second, as the keys come out in byte order, capitals first. 9223372036854775808 is one more than
// a long can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayFileRefuses,
    ::testing::Values(
        BadCase{"another game version", [](auto& j) { j["version"] = "0.9.0"; }, "/version", "\"1.0.0\""},
        BadCase{"another format", [](auto& j) { j["format"] = 2; }, "/format", "1"},
        BadCase{"no building", [](auto& j) { j.erase("building"); }, "/building", "building"},
        BadCase{"a building the game lacks", [](auto& j) { j["building"] = 11; }, "/building", "10"},
        BadCase{"a finger the screen lacks", [](auto& j) { j["inputs"][0]["finger"] = 7; }, "/inputs/0/finger", "2"},
        BadCase{"a point far off any screen", [](auto& j) { j["inputs"][0]["x"] = 1e30; }, "/inputs/0/x", "16384"},
        BadCase{"inputs out of frame order", [](auto& j) { j["inputs"][3]["frame"] = 9000; }, "/inputs/3/frame",
                "9200"},
        BadCase{"an input after the end", [](auto& j) { j["inputs"][3]["frame"] = 9501; }, "/inputs/3/frame", "9500"},
        BadCase{"an input of two kinds", [](auto& j) { j["inputs"][2]["pause"] = true; }, "/inputs/2", "exactly one"},
        BadCase{"a level billions of frames long", [](auto& j) { j["endFrame"] = 1e12; }, "/endFrame", "whole"},
        BadCase{"a record key twice", [](auto& j) { j["records"].push_back(j["records"][0]); }, "/records/3/1",
                "not given before"},
        BadCase{"a long record past the largest long", [](auto& j) { j["records"][2][2] = 9223372036854775808ull; },
                "/records/2/2", "9223372036854775807"},
        BadCase{"a frame before the level began", [](auto& j) { j["inputs"][0]["frame"] = -1; }, "/inputs/0/frame",
                "from 9037"},
        BadCase{"a record of no known type", [](auto& j) { j["records"][0][0] = "float"; }, "/records/0/0", "\"int\""},
        BadCase{"an even random increment", [](auto& j) { j["start"]["random"]["inc"] = 10; }, "/start/random/inc",
                "odd"},
        BadCase{"a misspelt field", [](auto& j) { j["inptus"] = nlohmann::json::array(); }, "/inptus", ""}),
    [](const auto& info) { return CamelCaseName(info.param.what); });

TEST(ReplayFile, MoreInputsThanAnyLevelCouldHaveAreRefusedBeforeTheyAreRead) {
    std::string text = Sample().Text();
    std::string many = "\"inputs\": [";
    // Running from 0 up to and including MostInputs gives one element too many. The elements are
    // bare zeros and not inputs, so an error at /inputs, not at /inputs/0, shows that the count is
    // checked first.
    for (size_t i = 0; i <= Replay::MostInputs; ++i) many += i ? ",0" : "0";
    // The zeros go in front of the sample's own inputs, and the added comma keeps the list valid
    // JSON. If Text ever wrote the key differently, find would fail and replace would throw.
    text.replace(text.find("\"inputs\": ["), std::string("\"inputs\": [").size(), many + ",");
    try {
        Replay::Parse(text, "r.json", "1.0.0");
        FAIL() << "accepted";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.path(), "/inputs");
        EXPECT_NE(e.expected().find("200000"), std::string::npos) << e.what();
    }
}

TEST(ReplayFile, ACutOffFileIsRefusedNotHalfRead) {
    const std::string text = Sample().Text();
    EXPECT_THROW(Replay::Parse(text.substr(0, text.size() / 2), "r.json", "1.0.0"), AssetError);
    EXPECT_THROW(Replay::Parse("", "r.json", "1.0.0"), AssetError);
}

TEST(ReplayFile, AFileTooLargeToBeAReplayIsNotRead) {
    TempFolder folder;
    const auto file = folder.path() / "big.json";
    // One byte over the limit. The stream is a temporary, so the file is flushed and closed before
    // Load opens it.
    std::ofstream(file) << std::string(Replay::LargestFile + 1, ' ');
    try {
        Replay::Load(file, "1.0.0");
        FAIL() << "read";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("at most 8 MB"), std::string::npos) << e.what();
    }
}

// The shelf keeps the 20 latest replays and the best of each building, whatever its age.
TEST(ReplayShelf, KeepsTheLatestTwentyAndEachBuildingsBest) {
    Engine engine;
    TempFolder folder;
    ReplayShelf& shelf = engine.Service<ReplayShelf>();
    shelf.UseFolder(folder.path());
    // Files are numbered in the order they are kept: these three are 1 to 3, and the loop below
    // adds 4 to 28.
    ASSERT_TRUE(shelf.Keep(Sample(2, 30)));  // building 2's best, soon the oldest
    ASSERT_TRUE(shelf.Keep(Sample(3, 5)));
    ASSERT_TRUE(shelf.Keep(Sample(3, 50)));  // building 3's best
    // Odd rounds go to building 2 with scores up to 23, even ones to building 3 with scores up to
    // 24, so neither best, 30 or 50, is beaten.
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(shelf.Keep(Sample(i % 2 ? 2 : 3, i)));
    const auto files = shelf.Files();
    // Of the 28 replays the latest twenty are 9 to 28, and the bests, 1 and 3, make 22. Number 2
    // is gone: its score of 5 stopped being building 3's best when 50 came in.
    ASSERT_EQ(files.size(), 22u);
    EXPECT_EQ(files[0].filename(), "replay-000001.json");
    EXPECT_EQ(files[1].filename(), "replay-000003.json");
    EXPECT_EQ(files[2].filename(), "replay-000009.json") << "then the latest twenty";
    EXPECT_EQ(shelf.Best(2), folder.path() / ReplayShelf::FolderName / "replay-000001.json");
    EXPECT_EQ(shelf.Best(3), folder.path() / ReplayShelf::FolderName / "replay-000003.json");
    EXPECT_FALSE(shelf.Best(4));

    // What a fresh start finds on the disk is the same, and a damaged file there is no building's best.
    std::ofstream(folder.path() / ReplayShelf::FolderName / "replay-000099.json") << "{\"format\": 1,";
    Engine other;
    ReplayShelf& reread = other.Service<ReplayShelf>();
    reread.UseFolder(folder.path());
    // The 22 kept files and the damaged one, which counts by its name although it cannot be read.
    EXPECT_EQ(reread.Files().size(), 23u);
    EXPECT_EQ(reread.Best(3), shelf.Best(3));
    ASSERT_TRUE(reread.Keep(Sample(4, 1)));
    // The next number follows the highest one in the folder, 99, and not the count of files.
    EXPECT_EQ(reread.Files().back().filename(), "replay-000100.json");

    reread.DeleteAll();
    EXPECT_TRUE(reread.Files().empty());
    EXPECT_FALSE(reread.Best(3));
}

// Names in the folder are outside input: one numbered past any count is not the shelf's,
// so the next number cannot run past the end of its type.
TEST(ReplayShelf, ANumberAtTheEndOfItsRangeIsNotTheShelfs) {
    Engine engine;
    TempFolder folder;
    const auto shelfFolder = folder.path() / ReplayShelf::FolderName;
    std::filesystem::create_directories(shelfFolder);
    // The content is a valid replay, so only the number in the name can rule the file out.
    std::ofstream(shelfFolder / "replay-9223372036854775807.json") << Sample().Text();
    ReplayShelf& shelf = engine.Service<ReplayShelf>();
    shelf.UseFolder(folder.path());
    EXPECT_TRUE(shelf.Files().empty());
    ASSERT_TRUE(shelf.Keep(Sample()));
    // The ignored file has no say in the numbering, which starts at 1.
    EXPECT_EQ(shelf.Files().back().filename(), "replay-000001.json");
}

// A folder that cannot be written says why, once, however many levels end after it.
TEST(ReplayShelf, AFailureToWriteIsSaidOnceWhileItRepeats) {
    Engine engine;
    TempFolder folder;
    // A plain file that takes the folder's name leaves the shelf nowhere to write.
    std::ofstream(folder.path() / ReplayShelf::FolderName) << "a file in the way";
    ReplayShelf& shelf = engine.Service<ReplayShelf>();
    shelf.UseFolder(folder.path());
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(shelf.Keep(Sample()));
    EXPECT_FALSE(shelf.Keep(Sample()));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(said.rfind("replays: the replay could not be written: ", 0), 0u) << said;
}
}  // namespace
