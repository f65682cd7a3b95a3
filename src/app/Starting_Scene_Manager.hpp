#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/math/AnimationCurve.hpp"

class Animator;
class App_Manager;
class CanvasGroup;
class UIText;

// The start screen: a first run (the tutorial never finished) goes straight to
// the tutorial; otherwise the play button runs its short animation and opens the menu.
class Starting_Scene_Manager : public Component {
public:
    Ref<Animator> _playButton;  // float parameter "Progress"
    Ref<CanvasGroup> _playButtonOpacity;
    AnimationCurve _curve;  // 0..1 over 0..1

    // Bound to the play button.
    void StartTheGame();

protected:
    void Awake() override;
    void Start() override;

private:
    Routine PressPlay();

    Ref<App_Manager> _ap;
    Ref<UIText> _playButtonText;
    bool _toTutorial = false;  // this visit only passes through to the tutorial
};
