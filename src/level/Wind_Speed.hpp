#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

class GameObject;

// Turns a wind turbine's rotor about the vertical axis at `_rotationSpeed` degrees per
// second of scaled time, for as long as the turbine stands: it stops while the level is
// paused.
class Wind_Speed : public Component {
public:
    Ref<GameObject> _triblade;
    float _rotationSpeed = 0;
    float _totalRotation = 0;

protected:
    void Start() override;

private:
    Routine Spin();
};
