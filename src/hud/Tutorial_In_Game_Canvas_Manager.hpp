#pragma once
#include <string>

#include "level/LevelEventArgs.hpp"
#include "level/TutorialEventArgs.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

class Canvas_Animator;
class Tutorial_Score_Manager;

// A HUD panel of the tutorial: hidden until the script calls for it by name
// ("Score" or "VIPTag"), then it follows pause, resume and the end like the
// ordinary HUD. After the first call, a resume brings back every tutorial panel.
class Tutorial_In_Game_Canvas_Manager : public Component {
public:
    bool interactable = false;  // takes touches once faded in
    std::string _name;          // "Score" or "VIPTag"; any other name never appears

protected:
    void Start() override;

private:
    void UIAppear(Object* sender, const UIAppearingEventArgs& e);
    void GameEnd(Object* sender, const GameEndEventArgs& e);
    void GamePause(Object* sender, const GamePauseEventArgs& e);

    Ref<Canvas_Animator> _canvasAnimator;
    Ref<Tutorial_Score_Manager> _manager;
    bool _UIHasAppeared = false;
};
