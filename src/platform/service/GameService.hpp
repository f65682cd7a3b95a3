#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

enum class SignInStatus { Success, Canceled, InternalError };

// The game service the game talks to (achievements and leaderboards). The
// game relies on none of the results; callbacks may be empty. An
// implementation may call back before the call returns or later, always on
// the game thread.
class GameService {
public:
    using SignInCallback = std::function<void(SignInStatus)>;
    using ResultCallback = std::function<void(bool success)>;

    virtual ~GameService() = default;

    virtual void Authenticate(SignInCallback callback) = 0;
    virtual bool IsSignedIn() const = 0;
    // Progress of an achievement in per cent; 100 unlocks it.
    virtual void ReportProgress(std::string_view achievementId, double percent, ResultCallback callback) = 0;
    virtual void ReportScore(std::int64_t score, std::string_view leaderboardId, ResultCallback callback) = 0;
    virtual void ShowLeaderboardUI(std::string_view leaderboardId) = 0;
    virtual void ShowAllLeaderboardsUI() = 0;
    virtual void ShowAchievementsUI() = 0;
};
