/*
 * Logs an achievement when the game ends with a score of at least 1 and _hasMoved still false. The
 * GameEnd subscription made in ExtraStartFunction is undone in OnDisable, so a disabled car no
 * longer reacts.
 */
#include "building/Zidivur_Elevator_Controller.hpp"

#include "level/Score_Manager.hpp"
#include "passengers/AchievementLog.hpp"

namespace {
constexpr int NeverSentAchievement = 2;
}

void Zidivur_Elevator_Controller::ExtraStartFunction() {
    if (!_scoreManager) return;
    _scoreManager->GameEnd.Subscribe(*this, [this](Object*, const GameEndEventArgs& e) { OnGameEnd(e.TotalScore); });
}

void Zidivur_Elevator_Controller::OnDisable() {
    if (_scoreManager) _scoreManager->GameEnd.Unsubscribe(*this);
}

void Zidivur_Elevator_Controller::OnGameEnd(int totalScore) {
    if (totalScore >= 1 && !_hasMoved) AchievementLog::Log(NeverSentAchievement);
}
