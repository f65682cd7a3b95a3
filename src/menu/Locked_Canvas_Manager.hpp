#pragma once
#include "menu/Main_Scene_Manager.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

class Canvas_Animator;

// The play panel (shown when the building is open) or the lock panel (shown when
// it is locked), following the manager's lock test.
class Locked_Canvas_Manager : public Component {
public:
    bool _playButton = true;  // true: the play panel; false: the lock panel

protected:
    void Start() override;

private:
    void LevelLocked(const Main_Scene_Manager::LockedEventArgs& e);
    Routine CreditReappear(float m);

    Ref<Canvas_Animator> _canvasAnimator;
    Ref<Main_Scene_Manager> _gameManager;
};
