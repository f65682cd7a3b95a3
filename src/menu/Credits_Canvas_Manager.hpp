#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/math/Vector3.hpp"

class Canvas_Animator;
class Main_Scene_Manager;
class Selection_Card_Canvas_Manager;

// The credits card above the tenth building: comes down from above once the
// building card has gone, and goes back up when the player moves down again.
class Credits_Canvas_Manager : public Component {
public:
    static constexpr float Slide = 100;

    Ref<Selection_Card_Canvas_Manager> _sccm;

    // The credits card has faded out; the building card may come back.
    bool CanStartSCCAnimation() const { return _canStartSCCAnimation; }
    void ResetSCCAnimation() { _canStartSCCAnimation = false; }

protected:
    void Start() override;

private:
    Routine Reappear(float m);
    Routine Vanish();

    Ref<Canvas_Animator> _canvasAnimator;
    Ref<Main_Scene_Manager> _gameManager;
    Vector3 _upPos, _oriPos;
    bool _canStartSCCAnimation = false;
};
