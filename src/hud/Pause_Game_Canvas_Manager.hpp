#pragma once
#include "level/LevelEventArgs.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

class Canvas_Animator;
class Score_Manager;

// The pause card (and any panel that also shows at the end of the level):
// hidden while the level plays, faded in on pause, out on resume.
// The final level's and the tutorial's cards derive from it.
class Pause_Game_Canvas_Manager : public Component {
public:
    bool _neededForEnd = false;  // also fades in when the level ends
    bool interactable = true;    // takes touches once faded in

    virtual void GamePause(Object* sender, const GamePauseEventArgs& e);
    virtual void GameEnd(Object* sender, const GameEndEventArgs& e);

protected:
    void Start() override;
    // Starts a fade on the card, replacing one still running.
    void Fade(Routine fade);
    void ShowAtOnce();

    Ref<Canvas_Animator> _canvasAnimator;
    Ref<Score_Manager> _manager;
};
