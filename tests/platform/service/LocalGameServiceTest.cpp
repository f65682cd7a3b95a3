/*
 * Drives the file-backed game service through sign-in, progress and score reports, requests for
 * its screens, and loading of intact and damaged records. The usual path is to build a service on
 * a folder, sign in, report, then build another service on the same folder and see what it reads
 * back. The folder is what the two instances share, so a value found by the second one must have
 * gone through the file. Reports succeed only after Authenticate, which is why the tests that
 * record something sign in first. The damage tests write the file themselves and read the
 * service's complaint from stderr, so they start the capture before they construct it.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/service/LocalGameService.hpp"
#include "support/TempFolder.hpp"

namespace {

// The identifiers the service knows in these tests; the game hands it its own.
struct Ids {
    static constexpr std::string_view achievement_mildly_annoyed = "achievement_mildly_annoyed";
    static constexpr std::string_view achievement_max_weight = "achievement_max_weight";
    static constexpr std::string_view achievement_out_of_order = "achievement_out_of_order";
    static constexpr std::string_view achievement_tour_group = "achievement_tour_group";
    static constexpr std::string_view achievement_bare_minimum = "achievement_bare_minimum";
    static constexpr std::string_view achievement_above_all = "achievement_above_all";
    static constexpr std::string_view leaderboard_the_bottoms = "leaderboard_the_bottoms";
    static constexpr std::string_view leaderboard_taluse = "leaderboard_taluse";
    static constexpr std::string_view leaderboard_zidivur = "leaderboard_zidivur";
    static constexpr std::string_view leaderboard_arcadia = "leaderboard_arcadia";
    static constexpr std::string_view leaderboard_clare = "leaderboard_clare";
    static constexpr std::string_view leaderboard_silica = "leaderboard_silica";
    static constexpr std::string_view leaderboard_the_airlock = "leaderboard_the_airlock";
    static constexpr std::array<std::string_view, 6> Achievements{achievement_mildly_annoyed, achievement_max_weight,
                                                                  achievement_out_of_order,   achievement_tour_group,
                                                                  achievement_bare_minimum,   achievement_above_all};
    static constexpr std::array<std::string_view, 7> Leaderboards{
        leaderboard_the_bottoms, leaderboard_taluse, leaderboard_zidivur,    leaderboard_arcadia,
        leaderboard_clare,       leaderboard_silica, leaderboard_the_airlock};
};

// Loading happens in the constructor, so a second call on the same folder acts as a restart of the
// game.
LocalGameService Service(const std::filesystem::path& folder) {
    return LocalGameService(folder, Ids::Achievements, Ids::Leaderboards);
}

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// GoogleTest builds a new fixture for each test, so no records leak from one test into the next.
class LocalGameServiceTest : public ::testing::Test {
protected:
    // Must stay above folder: members are initialised in declaration order, and folder is computed
    // from temp.
    TempFolder temp;
    // The fixture names this subfolder without creating it, so a service that saves has to cope
    // with a folder that does not exist yet.
    std::filesystem::path folder = temp.path() / "service";

    // Hands back the same service so that a report can be chained onto it, and shows that a null
    // callback is accepted.
    static LocalGameService& SignIn(LocalGameService& s) {
        s.Authenticate(nullptr);
        return s;
    }
    // The result a report hands its callback.
    template <class Report>
    static std::optional<bool> ResultOf(Report report) {
        // Stays empty if the callback never runs, and an empty optional equals neither true nor
        // false, so a forgotten callback fails the comparison too. The lambda writes to this local
        // by reference, so the report has to call back before it returns.
        std::optional<bool> result;
        report([&](bool ok) { result = ok; });
        return result;
    }
    std::string ReadFile() const {
        std::ifstream in(folder / LocalGameService::FileName);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(LocalGameServiceTest, SignInSucceedsAndReportsBeforeItFailWithoutRecording) {
    LocalGameService service = Service(folder);
    // A refused report still answers its callback, with false, so the caller is not left waiting.
    EXPECT_EQ(ResultOf([&](auto cb) { service.ReportProgress(Ids::achievement_tour_group, 100, cb); }), false);
    EXPECT_EQ(ResultOf([&](auto cb) { service.ReportScore(12, Ids::leaderboard_clare, cb); }), false);
    service.ShowAchievementsUI();
    EXPECT_FALSE(service.PendingView());

    std::optional<SignInStatus> status;
    service.Authenticate([&](SignInStatus s) { status = s; });
    EXPECT_EQ(status, SignInStatus::Success);
    EXPECT_TRUE(service.IsSignedIn());
    EXPECT_FALSE(service.IsUnlocked(Ids::achievement_tour_group));
    EXPECT_FALSE(service.BestScore(Ids::leaderboard_clare));
    // Neither the refused reports nor signing in creates a file; there is nothing to record yet.
    EXPECT_FALSE(std::filesystem::exists(service.FilePath()));
}

// The inner scope ends the first service before the second is built, so the values checked below
// can only have come from disk.
TEST_F(LocalGameServiceTest, RecordsSurviveARestartInTheirOwnFile) {
    {
        LocalGameService service = Service(folder);
        SignIn(service);
        EXPECT_EQ(ResultOf([&](auto cb) { service.ReportProgress(Ids::achievement_bare_minimum, 100.0, cb); }), true);
        // Progress short of 100 is stored as it is and must not read back as an unlock.
        EXPECT_EQ(ResultOf([&](auto cb) { service.ReportProgress(Ids::achievement_max_weight, 40.0, cb); }), true);
        // The largest 64-bit score shows that scores are not passed through a double, which would
        // round 9223372036854775807 up to 9223372036854775808.
        service.ReportScore(std::numeric_limits<std::int64_t>::max(), Ids::leaderboard_the_airlock, nullptr);
        // A negative score is a real record and must stay distinct from having no score, which is
        // an empty optional.
        service.ReportScore(-3, Ids::leaderboard_taluse, nullptr);
    }
    LocalGameService service = Service(folder);
    EXPECT_TRUE(service.IsUnlocked(Ids::achievement_bare_minimum));
    EXPECT_FALSE(service.IsUnlocked(Ids::achievement_max_weight));
    EXPECT_EQ(service.AchievementProgress(Ids::achievement_max_weight), 40.0);
    EXPECT_EQ(service.BestScore(Ids::leaderboard_the_airlock), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(service.BestScore(Ids::leaderboard_taluse), -3);
    EXPECT_FALSE(service.IsSignedIn());  // sign-in is per run
}

TEST_F(LocalGameServiceTest, KeepsTheBestProgressAndScore) {
    LocalGameService service = Service(folder);
    SignIn(service);
    service.ReportScore(20, Ids::leaderboard_zidivur, nullptr);
    // A lower score is accepted, as the real service does, and changes nothing.
    EXPECT_EQ(ResultOf([&](auto cb) { service.ReportScore(9, Ids::leaderboard_zidivur, cb); }), true);
    EXPECT_EQ(service.BestScore(Ids::leaderboard_zidivur), 20);
    service.ReportScore(30, Ids::leaderboard_zidivur, nullptr);
    EXPECT_EQ(service.BestScore(Ids::leaderboard_zidivur), 30);

    service.ReportProgress(Ids::achievement_above_all, 250, nullptr);  // clamped
    EXPECT_EQ(service.AchievementProgress(Ids::achievement_above_all), 100.0);
    // A late, lower report must not lock the achievement again: 10 after 100 leaves it at 100.
    service.ReportProgress(Ids::achievement_above_all, 10, nullptr);
    EXPECT_TRUE(service.IsUnlocked(Ids::achievement_above_all));
    // The first service is still alive here, so the score must have been written when it was
    // reported, not on destruction.
    EXPECT_EQ(Service(folder).BestScore(Ids::leaderboard_zidivur), 30);
}

TEST_F(LocalGameServiceTest, UnknownIdentifiersAndNonNumbersFail) {
    LocalGameService service = Service(folder);
    SignIn(service);
    EXPECT_EQ(ResultOf([&](auto cb) { service.ReportProgress("achievement_8", 100, cb); }), false);
    // NaN is false in every ordered comparison, so a clamp to 0 to 100 cannot be relied on to
    // catch it; it has to be refused outright.
    EXPECT_EQ(ResultOf([&](auto cb) {
                  service.ReportProgress(Ids::achievement_out_of_order, std::numeric_limits<double>::quiet_NaN(), cb);
              }),
              false);
    EXPECT_EQ(ResultOf([&](auto cb) { service.ReportScore(5, "leaderboard_nowhere", cb); }), false);
    service.ShowLeaderboardUI("leaderboard_nowhere");
    EXPECT_FALSE(service.PendingView());
    // Failed reports must leave no trace on disk, not even an empty records file.
    EXPECT_FALSE(std::filesystem::exists(service.FilePath()));
}

// There is one pending slot, not a queue. PendingView looks without emptying it, a newer request
// replaces the older one, and TakePendingView empties it, so the leaderboard asked for first is
// never handed out by a take.
TEST_F(LocalGameServiceTest, ShowRequestsWaitForTheInGameScreensLatestFirst) {
    LocalGameService service = Service(folder);
    SignIn(service);
    service.ShowLeaderboardUI(Ids::leaderboard_silica);
    EXPECT_EQ(service.PendingView(), (GameServiceViewRequest{GameServiceView::Leaderboard, "leaderboard_silica"}));
    service.ShowAllLeaderboardsUI();
    EXPECT_EQ(service.TakePendingView(), (GameServiceViewRequest{GameServiceView::AllLeaderboards, ""}));
    EXPECT_FALSE(service.TakePendingView());
    service.ShowAchievementsUI();
    EXPECT_EQ(service.TakePendingView()->view, GameServiceView::Achievements);
}

// One kind of damage: json is written as the records file, problem is text that must appear in the
// message, and name becomes the test's suffix, so it has to be unique and made of letters and
// digits.
struct BadRecords {
    const char* name;
    const char* json;
    const char* problem;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const BadRecords& c, std::ostream* os) { *os << c.name; }

class LocalGameServiceDamage : public LocalGameServiceTest, public ::testing::WithParamInterface<BadRecords> {};

TEST_P(LocalGameServiceDamage, StartsWithoutRecordsSaysWhyAndKeepsTheFile) {
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the service reads it.
    std::ofstream(folder / LocalGameService::FileName) << GetParam().json;
    CaptureStderr();
    LocalGameService service = Service(folder);
    const std::string err = GetCapturedStderr();
    EXPECT_NE(err.find((folder / LocalGameService::FileName).string()), std::string::npos) << err;
    EXPECT_NE(err.find(GetParam().problem), std::string::npos) << err;
    // One line per damaged file: the message must not be split up or reported twice.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_FALSE(service.BestScore(Ids::leaderboard_clare));

    // The service must stay usable after a bad load, and saving this score must not cost the
    // player the damaged file, which is kept under another name with its content unchanged.
    SignIn(service).ReportScore(7, Ids::leaderboard_clare, nullptr);
    std::ifstream kept(folder / "records.json.damaged");
    std::stringstream ss;
    ss << kept.rdbuf();
    EXPECT_EQ(ss.str(), GetParam().json);
    EXPECT_EQ(Service(folder).BestScore(Ids::leaderboard_clare), 7);
}

// The problem texts name the faulty value by its path in the JSON. achievement_0 is not among the
// known identifiers, yet its 101 is still rejected, so values are checked even for unknown names.
// The two large scores probe the upper limit: 9223372036854775808 is one more than a signed 64-bit
// number holds, and 18446744073709551615 is the largest unsigned one, which a plain cast would
// turn into -1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LocalGameServiceDamage,
    ::testing::Values(
        BadRecords{"Truncated", R"({"version": 1, "achievements": {"achievement_0": 10)", "well-formed JSON"},
        BadRecords{"NotAnObject", "[1, 2]", "expected an object"},
        BadRecords{"NewerVersion", R"({"version": 2, "achievements": {}, "leaderboards": {}})",
                   "at /version: expected version 1"},
        BadRecords{"MissingSection", R"({"version": 1, "achievements": {}})", "at /leaderboards"},
        BadRecords{"PercentOutOfRange", R"({"version": 1, "achievements": {"achievement_0": 101}, "leaderboards": {}})",
                   "at /achievements/achievement_0: expected a per cent"},
        BadRecords{"ScoreNotWhole", R"({"version": 1, "achievements": {}, "leaderboards": {"leaderboard_clare": 1.5}})",
                   "at /leaderboards/leaderboard_clare: expected a whole number from -9223372036854775808 to "
                   "9223372036854775807"},
        BadRecords{"ScoreTooBig",
                   R"({"version": 1, "achievements": {}, "leaderboards": {"leaderboard_clare": 18446744073709551615}})",
                   "expected a whole number from -9223372036854775808"},
        BadRecords{"ScoreJustPastTheLargest",
                   R"({"version": 1, "achievements": {}, "leaderboards": {"leaderboard_clare": 9223372036854775808}})",
                   "expected a whole number from -9223372036854775808"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalGameServiceTest, ADamagedFileRestoresThePreviousCopy) {
    {
        LocalGameService service = Service(folder);
        // The first save holds 12; the second writes 20 and leaves the state with 12 as the
        // backup. Once the main file is damaged the best score is therefore 12: the latest save is
        // lost, the one before it is not.
        SignIn(service).ReportScore(12, Ids::leaderboard_clare, nullptr);
        service.ReportScore(20, Ids::leaderboard_clare, nullptr);
    }
    std::ofstream(folder / LocalGameService::FileName, std::ios::trunc) << "{\"version\": 1, \"achie";
    // Looks like what a save cut short would leave behind; starting up must clear it away and not
    // load it.
    std::ofstream(folder / "records.json.tmp") << "half a write";
    CaptureStderr();
    LocalGameService service = Service(folder);
    const std::string err = GetCapturedStderr();
    EXPECT_EQ(service.BestScore(Ids::leaderboard_clare), 12);
    EXPECT_NE(err.find("restored the previous copy records.json.bak"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(folder / "records.json.tmp"));
}

TEST_F(LocalGameServiceTest, RandomBytesAndEveryTruncationNeverCrash) {
    {
        LocalGameService service = Service(folder);
        // The order of the two reports matters. The backup holds the state before the last save,
        // which has the achievement but no score, so restoring it still gives no
        // leaderboard_arcadia score in the loop below.
        SignIn(service).ReportProgress(Ids::achievement_tour_group, 100, nullptr);
        service.ReportScore(31, Ids::leaderboard_arcadia, nullptr);
    }
    const std::string good = ReadFile();
    const auto lastBrace = good.rfind('}');
    // Even the longest prefix, of lastBrace characters, lacks the closing brace, so none of them
    // is a complete document. One character more would be valid JSON, which is why the loop stops
    // here.
    for (std::size_t len = 0; len <= lastBrace; ++len) {
        std::ofstream(folder / LocalGameService::FileName, std::ios::trunc) << good.substr(0, len);
        CaptureStderr();
        EXPECT_FALSE(Service(folder).BestScore(Ids::leaderboard_arcadia)) << len;
        // Ends the capture and drops the text; GoogleTest allows one stderr capture at a time, so
        // the next round could not start without it.
        GetCapturedStderr();
    }
    // A fixed seed makes the same damage on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = good;
        // Positions may repeat and a new byte may equal the old one, so a round changes at most
        // three bytes.
        for (int i = 0; i < 3; ++i) bytes[rng() % bytes.size()] = static_cast<char>(rng());
        // Binary mode keeps the random bytes from being altered by newline translation.
        std::ofstream(folder / LocalGameService::FileName, std::ios::trunc | std::ios::binary) << bytes;
        CaptureStderr();
        LocalGameService service = Service(folder);  // loads whatever still parses, or nothing
        GetCapturedStderr();
    }
}

}  // namespace
