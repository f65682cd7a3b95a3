#pragma once
#include <vector>

#include "app/Audio_Manager.hpp"
#include "platform/core/Template.hpp"

// The level's sound cues, on the level's manager object. Each cue plays a copy
// of its template; counted cues rise in pitch with the count.
class In_Game_Audio_Manager : public Audio_Manager {
public:
    std::vector<Template> _janitors;  // 0 VIP counter, 1 VIP delivered, 2 VIP bonus reduced
    std::vector<Template> _points;    // 0 points gained, 1 points lost
    Template _boardLift;
    Template _exitLift;
    Template _levelSucceed;
    Template _levelFail;
    Template _pauseNoise;
    Template _playNoise;
    Template _restart;
    Template _exit;
    Template _starAppear;
    Template _menuPress;
    Template _endCardNoise;

    void PlayLevelSucceed() { PlayCue(_levelSucceed); }
    void PlayLevelFail() { PlayCue(_levelFail); }
    void PlayStarAppear(float count) { PlayCue(_starAppear, 1 + 0.25f * count); }
    void PointsAppear(int kind, float count);
    void BoardLift(float count) { PlayCue(_boardLift, 1 + 0.0625f * count); }
    void ExitLift(float count) { PlayCue(_exitLift, 1 + 0.0625f * count); }
    void Janitor(int kind);
    void PauseNoise() { PlayCue(_pauseNoise); }
    void PlayNoise() { PlayCue(_playNoise); }
    void Restart() { PlayCue(_restart); }
    void Exit() { PlayCue(_exit); }
    void MenuPress() { PlayCue(_menuPress); }
    void PlayEndCardNoise() { PlayCue(_endCardNoise); }
};
