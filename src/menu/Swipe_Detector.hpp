#pragma once
#include "menu/Main_Menu_Touch_Manager.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector2.hpp"

class Main_Scene_Manager;

// Turns a held touch into the finger's vertical travel since it began and hands it
// to the menu manager: short drags pull the rig along, long ones move a building.
// Lifting the finger lets the rig settle back on the building.
class Swipe_Detector : public Component {
public:
    float _thresholdForSwipe = 0.05f;  // least change of travel passed on, world units

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TouchHeld(Vector2 position);
    void TouchEnded();

    Ref<Main_Menu_Touch_Manager> _manager;
    Ref<Main_Scene_Manager> _sceneManager;
    Vector2 _heldPos;
    float _heldSwipe = 0;
};
