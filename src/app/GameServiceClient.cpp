#include "app/GameServiceClient.hpp"

#include "platform/service/GameService.hpp"

GameServiceClient::GameServiceClient(Engine&) {}

GameServiceClient::~GameServiceClient() = default;

void GameServiceClient::Use(std::unique_ptr<GameService> service) { _service = std::move(service); }
