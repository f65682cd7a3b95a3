#pragma once
#include "level/LevelEventArgs.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

class RectTransform;
class Score_Manager;

// A UI canvas standing in the 3D scene behind the building: made as wide as the
// camera's view and scaled with the camera's opening zoom, so it always fills
// the view.
class World_Space_Manager : public Component {
protected:
    void Awake() override;
    void Start() override;

private:
    void CameraZoom(Object* sender, const CameraZoomEventArgs& e);

    Ref<RectTransform> _rt;
    Ref<Score_Manager> _manager;
    float _originalScale = 1;
};
