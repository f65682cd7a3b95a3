#pragma once
#include "level/LevelEventArgs.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

class Canvas_Animator;
class Score_Manager;

// A HUD panel: shown while the level plays, faded out on pause and at the end,
// faded back in on resume. Fades run on unscaled time, so they play while paused.
class In_Game_Canvas_Manager : public Component {
public:
    bool interactable = true;  // takes touches once faded back in

protected:
    void Start() override;

private:
    void GameEnd(Object* sender, const GameEndEventArgs& e);
    void GamePause(Object* sender, const GamePauseEventArgs& e);

    Ref<Canvas_Animator> _canvasAnimator;
    Ref<Score_Manager> _manager;
};
