#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

class Light;
class Score_Manager;

// On the level manager's object: at the first frame, sets the key and fill lights for
// the side the camera ends up viewing the building from (the level's CameraValues x;
// at 0 or more the key light leads), or both strong when the level is `Centred`.
class Light_Manager : public Component {
public:
    bool Centred = false;
    Ref<Light> Key;
    Ref<Light> Fill;

protected:
    void Start() override;

private:
    Ref<Score_Manager> _manager;
};
