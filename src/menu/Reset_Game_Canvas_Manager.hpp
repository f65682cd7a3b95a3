#pragma once
#include <memory>

#include "menu/Main_Scene_Manager.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

class Canvas_Animator;
class LocalizedString;
class UIButton;
class UIText;

// One element of the reset confirmation, its role read from its object: the label
// ("reset game" / "are you sure?"), the reset button, or the confirm and cancel
// buttons that appear only while the question stands.
class Reset_Game_Canvas_Manager : public Component {
public:
    bool tickOrCross = false;  // the confirm or cancel button

protected:
    void Start() override;

private:
    void ResetGame(bool turnOnButtons);
    void OptionsClosed();

    Ref<UIButton> _button;
    Ref<Canvas_Animator> _canvasAnimator;
    Ref<Main_Scene_Manager> _manager;
    Ref<UIText> _text;
    std::shared_ptr<LocalizedString> _lse;
};
