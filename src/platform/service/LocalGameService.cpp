/*
 * Answers achievement and score reports from two in-memory maps that are saved to records.json.
 * The constructor fills them from the first copy that passes the check in Load. A report must come
 * after Authenticate and name a known identifier; an improvement changes its map and rewrites the
 * whole file, and the callback gets the outcome before the call returns. Show requests never reach
 * the file: one slot holds the newest until a screen takes it.
 */
#include "platform/service/LocalGameService.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <utility>

#include "platform/core/JsonCursor.hpp"

namespace {

constexpr int kVersion = 1;

bool Known(const std::vector<std::string>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void Answer(const GameService::ResultCallback& callback, bool success) {
    if (callback) callback(success);
}

JsonCursor Records(const JsonCursor& root, const char* name) {
    const std::string expected = "an object of identifier to record";
    JsonCursor records = root.At(name, expected);
    if (!records.node().is_object()) records.Fail(expected);
    return records;
}

}  // namespace

LocalGameService::LocalGameService(std::filesystem::path folder, std::span<const std::string_view> achievements,
                                   std::span<const std::string_view> leaderboards)
    : _file(folder / FileName, "service"),
      _knownAchievements(achievements.begin(), achievements.end()),
      _knownLeaderboards(leaderboards.begin(), leaderboards.end()) {
    Load();
}

void LocalGameService::Load() {
    std::map<std::string, double, std::less<>> achievements;
    std::map<std::string, std::int64_t, std::less<>> scores;
    const std::string file = FilePath().string();
    const auto check = [&](const std::string& bytes) -> std::string {
        // The check can run twice, first on the main file and then on the backup, and a rejected
        // main file may have left records behind.
        achievements.clear();
        scores.clear();
        try {
            const nlohmann::json root = JsonCursor::ParseObject(bytes, file);
            const JsonCursor top(root, file);
            const std::string version = "version " + std::to_string(kVersion);
            const JsonCursor v = top.At("version", version);
            // The type is tested as well because a floating 1.0 would compare equal to 1.
            if (!v.node().is_number_integer() || v.node() != kVersion) v.Fail(version);
            const JsonCursor progress = Records(top, "achievements");
            for (auto it = progress.node().begin(); it != progress.node().end(); ++it) {
                const JsonCursor value = progress.At(it.key());
                if (!it->is_number() || !(it->get<double>() >= 0.0 && it->get<double>() <= 100.0))
                    value.Fail("a per cent from 0 to 100");
                // Identifiers are not held against the known lists here, so records under other
                // names are kept and written back.
                achievements.emplace(it.key(), it->get<double>());
            }
            const JsonCursor best = Records(top, "leaderboards");
            for (auto it = best.node().begin(); it != best.node().end(); ++it)
                scores.emplace(it.key(), best.At(it.key()).Long());
            return "";
        } catch (const AssetError& e) {
            // Cuts off the file name and the two characters after it, so it depends on AssetError
            // messages starting that way.
            return std::string(e.what()).substr(AssetError::OneLine(file).size() +
                                                2);  // the file is named by the message around it
        }
    };
    if (!_file.Load(check, "starting without records")) return;
    _achievements = std::move(achievements);
    _bestScores = std::move(scores);
}

bool LocalGameService::Write() {
    // Both sections start as empty objects, since Load rejects a file in which either is something
    // else.
    nlohmann::json root = {
        {"version", kVersion}, {"achievements", nlohmann::json::object()}, {"leaderboards", nlohmann::json::object()}};
    for (const auto& [id, percent] : _achievements) root["achievements"][id] = percent;
    for (const auto& [id, score] : _bestScores) root["leaderboards"][id] = score;
    return _file.Write(root.dump(2) + "\n", "the records are kept for this run only");
}

void LocalGameService::Authenticate(SignInCallback callback) {
    _signedIn = true;
    if (callback) callback(SignInStatus::Success);
}

void LocalGameService::ReportProgress(std::string_view achievementId, double percent, ResultCallback callback) {
    // NaN is refused first because clamp would let it through, and JSON has no NaN: it would be
    // written as null, which Load rejects as not a number.
    if (!_signedIn || !Known(_knownAchievements, achievementId) || std::isnan(percent)) return Answer(callback, false);
    percent = std::clamp(percent, 0.0, 100.0);
    const auto it = _achievements.find(achievementId);
    // With 60 stored, a report of 40 or 60 succeeds without touching the file; 150 is clamped to
    // 100 and stored.
    if (it != _achievements.end() && it->second >= percent) return Answer(callback, true);
    if (it != _achievements.end())
        it->second = percent;
    else
        _achievements.emplace(std::string(achievementId), percent);
    Answer(callback, Write());
}

void LocalGameService::ReportScore(std::int64_t score, std::string_view leaderboardId, ResultCallback callback) {
    if (!_signedIn || !Known(_knownLeaderboards, leaderboardId)) return Answer(callback, false);
    const auto it = _bestScores.find(leaderboardId);
    // The first score is stored whatever its sign. After that, with 500 held, another 500 changes
    // nothing and 650 replaces it.
    if (it != _bestScores.end() && it->second >= score) return Answer(callback, true);
    if (it != _bestScores.end())
        it->second = score;
    else
        _bestScores.emplace(std::string(leaderboardId), score);
    Answer(callback, Write());
}

void LocalGameService::Show(GameServiceViewRequest request) {
    if (_signedIn) _pendingView = std::move(request);
}

void LocalGameService::ShowLeaderboardUI(std::string_view leaderboardId) {
    // An unknown identifier is dropped and leaves an earlier pending request in place.
    if (Known(_knownLeaderboards, leaderboardId)) Show({GameServiceView::Leaderboard, std::string(leaderboardId)});
}

void LocalGameService::ShowAllLeaderboardsUI() { Show({GameServiceView::AllLeaderboards, {}}); }

void LocalGameService::ShowAchievementsUI() { Show({GameServiceView::Achievements, {}}); }

std::optional<GameServiceViewRequest> LocalGameService::TakePendingView() {
    return std::exchange(_pendingView, std::nullopt);
}

double LocalGameService::AchievementProgress(std::string_view achievementId) const {
    const auto it = _achievements.find(achievementId);
    return it == _achievements.end() ? 0.0 : it->second;
}

std::optional<std::int64_t> LocalGameService::BestScore(std::string_view leaderboardId) const {
    const auto it = _bestScores.find(leaderboardId);
    // No record is distinct from a score of 0 here, unlike in AchievementProgress, where both read
    // 0.0.
    if (it == _bestScores.end()) return std::nullopt;
    return it->second;
}
