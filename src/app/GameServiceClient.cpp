/*
 * Maps build index n to leaderboard n - 1 and skips a report whose index has none.
 */
#include "app/GameServiceClient.hpp"

#include "app/GPGSIds.hpp"
#include "platform/service/GameService.hpp"

GameServiceClient::GameServiceClient(Engine&) {}

// Defined here because the unique_ptr deletes a GameService, which the header only declares.
GameServiceClient::~GameServiceClient() = default;

void GameServiceClient::Use(std::unique_ptr<GameService> service) { _service = std::move(service); }

void GameServiceClient::ReportLevelScore(int buildIndex, int points) {
    if (!_service || buildIndex < 1 || buildIndex > static_cast<int>(GPGSIds::Leaderboards.size())) return;
    _service->ReportScore(points, GPGSIds::Leaderboards[static_cast<size_t>(buildIndex) - 1], [](bool) {});
}
