#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

class Animator;
class GameObject;

// Slides a landing door's two leaves apart while its animator plays the opening clip,
// holds them open, and closes them with the closing clip, so the door's look follows
// its "Open" state frame by frame.
class DoorLeaves : public Component {
public:
    Ref<GameObject> left;
    Ref<GameObject> right;
    float travel = 0.7f;  // how far each leaf slides sideways when open

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float OpenAmount() const;

    Ref<Animator> _animator;
    float _leftX = 0;
    float _rightX = 0;
};
