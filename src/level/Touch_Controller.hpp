#pragma once
#include <memory>

#include "app/Touch_Controls.hpp"
#include "building/Layers.hpp"
#include "level/LevelEventArgs.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/input/CallbackContext.hpp"
#include "platform/math/Vector2.hpp"

class Elevator_Door;
class End_Game_Canvas_Manager;
class Score_Manager;

// The level's taps: the start of each touch (three fingers, the mouse button or
// the pen tip) becomes a ray from the main camera; a landing door it hits is
// called. Paused, taps do nothing; once the level is over they skip the end card.
class Touch_Controller : public Component {
public:
    static constexpr float TapReach = 300;  // ray length in world units

    Touch_Controller();

    std::unique_ptr<Touch_Controls> touch_controls;
    int doorLayerNumber = Layers::Door;
    int doorLayerMask = 0;

    // touchIndex: 0 primary, 1 secondary, 2 tertiary finger, 3 pen.
    virtual void ContactOccurred(const CallbackContext& context, int touchIndex);
    virtual void GamePaused(Object* sender, const GamePauseEventArgs& e);
    void GameEnded(Object* sender, const GameEndEventArgs& e);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // The landing door under the touch's position (the camera's ray on the door layer), if any.
    Elevator_Door* DoorUnderTouch(int touchIndex);
    // Calls the door under the touch and traces what came of it; answers whether a door was hit.
    bool CallDoorUnderTouch(int touchIndex);
    // A touch while taps are off: once the level is over it hurries the end card. Traced.
    void RefuseTouch(int touchIndex);
    Vector2 TouchPosition(int touchIndex);
    bool OnAControl(int touchIndex);

    bool _touchEnabled = true;
    bool _gameOver = false;
    Ref<Score_Manager> _manager;
    Ref<End_Game_Canvas_Manager> _egcm;
};
