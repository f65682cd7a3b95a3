#pragma once
#include <functional>
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector2.hpp"

class Camera;
class Main_Scene_Manager;
class Touch_Controls;

// The menu's touch (finger, pen or mouse) as three notices with the pointer's
// position in world units at the camera's near plane: the touch started, is held
// (each frame, unless the options are open), ended.
class Main_Menu_Touch_Manager : public Component {
public:
    struct TouchArgs {
        Vector2 position;
        float time = 0;
    };

    Event<TouchArgs> OnStartTouch;
    Event<TouchArgs> OnWhileTouch;
    Event<TouchArgs> OnEndTouch;
    Ref<Camera> mainCam;

    Main_Menu_Touch_Manager();
    ~Main_Menu_Touch_Manager() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    Vector2 WorldPosition() const;

    bool _isTouching = false;
    bool _swipeEnabled = true;
    Ref<Main_Scene_Manager> _manager;
    std::unique_ptr<Touch_Controls> touch_Controls;
};
