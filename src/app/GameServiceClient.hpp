#pragma once
#include <memory>

#include "platform/core/Engine.hpp"

class GameService;

// The run's game-service client (achievements and leaderboards). The
// executable chooses the implementation; without one, reports are skipped.
class GameServiceClient : public EngineService {
public:
    explicit GameServiceClient(Engine&);
    ~GameServiceClient() override;

    void Use(std::unique_ptr<GameService> service);
    GameService* service() const { return _service.get(); }
    // Reports a level's score on its building's leaderboard (build index 1 to 10);
    // the outcome changes nothing.
    void ReportLevelScore(int buildIndex, int points);

private:
    std::unique_ptr<GameService> _service;
};
