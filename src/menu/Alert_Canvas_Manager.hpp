#pragma once
#include <memory>

#include "menu/Main_Scene_Manager.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

class Canvas_Animator;
class LocalizedString;
class UIText;

// The stars-needed alert shown when the player presses the lock: "one more star"
// or the count of stars still missing, faded in, held a second, faded out. Moving
// on to an open building fades it away from wherever it stands.
class Alert_Canvas_Manager : public Component {
public:
    // The alert's text with one numeric argument (its table entry set by the scene).
    std::shared_ptr<LocalizedString> _localStringValue;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Routine IssueWarning(int starsNeeded);

    Ref<Canvas_Animator> _canvasAnimator;
    Ref<Main_Scene_Manager> _gameManager;
    Ref<UIText> _text;
    std::shared_ptr<LocalizedString> _lse;
    uint64_t _textListener = 0;
};
