#pragma once
#include "platform/core/Component.hpp"

// PLACEHOLDER until the sound control lands: the level's sound cues, declared so the
// level manager and the cars can already name them. No scene carries this component
// yet, so every caller's reference reads null and the cue is skipped.
class In_Game_Audio_Manager : public Component {
public:
    void PointsAppear(int /*kind*/, float /*count*/) {}
    void BoardLift(float /*count*/) {}
    void ExitLift(float /*count*/) {}
    void Janitor(int /*kind*/) {}
    void EndGameMute() {}
    void PlayLevelSucceed() {}
    void PlayLevelFail() {}
    void PauseNoise() {}
    void PlayNoise() {}
};
