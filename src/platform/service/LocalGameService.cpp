#include "platform/service/LocalGameService.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <utility>

#include "platform/core/AssetError.hpp"

namespace {

constexpr int kVersion = 1;

bool Known(const std::vector<std::string>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void Answer(const GameService::ResultCallback& callback, bool success) {
    if (callback) callback(success);
}

const nlohmann::json& Member(const nlohmann::json& object, const char* name, const std::string& file) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_object())
        throw AssetError(file, std::string("/") + name, "an object of identifier to record");
    return *it;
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
        achievements.clear();
        scores.clear();
        try {
            const auto root = nlohmann::json::parse(bytes, nullptr, false);
            if (root.is_discarded()) throw AssetError(file, "", "well-formed JSON");
            if (!root.is_object()) throw AssetError(file, "", "an object");
            const auto version = root.find("version");
            if (version == root.end() || !version->is_number_integer() || *version != kVersion)
                throw AssetError(file, "/version", "version " + std::to_string(kVersion));
            for (const auto& [id, value] : Member(root, "achievements", file).items()) {
                if (!value.is_number() || !(value.get<double>() >= 0.0 && value.get<double>() <= 100.0))
                    throw AssetError(file, "/achievements/" + AssetError::PointerToken(id), "a per cent from 0 to 100");
                achievements.emplace(id, value.get<double>());
            }
            for (const auto& [id, value] : Member(root, "leaderboards", file).items()) {
                const bool fits =
                    value.is_number_integer() &&
                    !(value.is_number_unsigned() &&
                      value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()));
                if (!fits) throw AssetError(file, "/leaderboards/" + AssetError::PointerToken(id), "a whole-number score");
                scores.emplace(id, value.get<std::int64_t>());
            }
            return "";
        } catch (const AssetError& e) {
            return std::string(e.what()).substr(AssetError::OneLine(file).size() + 2);  // the file is named by the message around it
        }
    };
    if (!_file.Load(check, "starting without records")) return;
    _achievements = std::move(achievements);
    _bestScores = std::move(scores);
}

bool LocalGameService::Write() {
    nlohmann::json root = {{"version", kVersion},
                           {"achievements", nlohmann::json::object()},
                           {"leaderboards", nlohmann::json::object()}};
    for (const auto& [id, percent] : _achievements) root["achievements"][id] = percent;
    for (const auto& [id, score] : _bestScores) root["leaderboards"][id] = score;
    return _file.Write(root.dump(2) + "\n", "the records are kept for this run only");
}

void LocalGameService::Authenticate(SignInCallback callback) {
    _signedIn = true;
    if (callback) callback(SignInStatus::Success);
}

void LocalGameService::ReportProgress(std::string_view achievementId, double percent, ResultCallback callback) {
    if (!_signedIn || !Known(_knownAchievements, achievementId) || std::isnan(percent)) return Answer(callback, false);
    percent = std::clamp(percent, 0.0, 100.0);
    const auto it = _achievements.find(achievementId);
    if (it != _achievements.end() && it->second >= percent) return Answer(callback, true);
    if (it != _achievements.end()) it->second = percent;
    else _achievements.emplace(std::string(achievementId), percent);
    Answer(callback, Write());
}

void LocalGameService::ReportScore(std::int64_t score, std::string_view leaderboardId, ResultCallback callback) {
    if (!_signedIn || !Known(_knownLeaderboards, leaderboardId)) return Answer(callback, false);
    const auto it = _bestScores.find(leaderboardId);
    if (it != _bestScores.end() && it->second >= score) return Answer(callback, true);
    if (it != _bestScores.end()) it->second = score;
    else _bestScores.emplace(std::string(leaderboardId), score);
    Answer(callback, Write());
}

void LocalGameService::Show(GameServiceViewRequest request) {
    if (_signedIn) _pendingView = std::move(request);
}

void LocalGameService::ShowLeaderboardUI(std::string_view leaderboardId) {
    if (Known(_knownLeaderboards, leaderboardId))
        Show({GameServiceView::Leaderboard, std::string(leaderboardId)});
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
    if (it == _bestScores.end()) return std::nullopt;
    return it->second;
}
