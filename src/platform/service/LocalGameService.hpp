#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/save/KeptFile.hpp"
#include "platform/service/GameService.hpp"

enum class GameServiceView { Achievements, AllLeaderboards, Leaderboard };

// A "show" request waiting for the in-game screens.
struct GameServiceViewRequest {
    GameServiceView view;
    std::string leaderboardId;  // for GameServiceView::Leaderboard only
    bool operator==(const GameServiceViewRequest&) const = default;
};

// The game service without a network: sign-in always succeeds, reports are
// kept as records (best progress per achievement, best score per leaderboard)
// in records.json of its own folder, which must not be the save folder (the
// game's reset empties that one). Only the identifiers it is given are known;
// anything else, and every report before sign-in, fails as the real service
// would. Show requests wait in PendingView() for the in-game screens.
//
// records.json: {"version": 1, "achievements": {"<id>": <percent>},
//                "leaderboards": {"<id>": <best score>}}
// The previous copy is kept as records.json.bak (KeptFile): a damaged file is
// reported on stderr, the service starts from the previous copy or without
// records, and the damaged file is kept as records.json.damaged at the next
// write.
class LocalGameService : public GameService {
public:
    static constexpr std::string_view FileName = "records.json";

    // `achievements` and `leaderboards`: the identifiers the game's account holds.
    LocalGameService(std::filesystem::path folder, std::span<const std::string_view> achievements,
                     std::span<const std::string_view> leaderboards);

    void Authenticate(SignInCallback callback) override;
    bool IsSignedIn() const override { return _signedIn; }
    // Progress never goes down; percent is clamped to 0..100.
    void ReportProgress(std::string_view achievementId, double percent, ResultCallback callback) override;
    // Keeps the highest score; a lower one is accepted and changes nothing.
    void ReportScore(std::int64_t score, std::string_view leaderboardId, ResultCallback callback) override;
    void ShowLeaderboardUI(std::string_view leaderboardId) override;
    void ShowAllLeaderboardsUI() override;
    void ShowAchievementsUI() override;

    double AchievementProgress(std::string_view achievementId) const;
    bool IsUnlocked(std::string_view achievementId) const { return AchievementProgress(achievementId) >= 100.0; }
    std::optional<std::int64_t> BestScore(std::string_view leaderboardId) const;

    // The latest show request, if any (a new one replaces an unshown one).
    const std::optional<GameServiceViewRequest>& PendingView() const { return _pendingView; }
    // Hands the request to the screen that shows it and clears it.
    std::optional<GameServiceViewRequest> TakePendingView();

    const std::filesystem::path& FilePath() const { return _file.path(); }

private:
    void Load();
    bool Write();
    void Show(GameServiceViewRequest request);

    KeptFile _file;
    std::vector<std::string> _knownAchievements;
    std::vector<std::string> _knownLeaderboards;
    bool _signedIn = false;
    std::map<std::string, double, std::less<>> _achievements;
    std::map<std::string, std::int64_t, std::less<>> _bestScores;
    std::optional<GameServiceViewRequest> _pendingView;
};
