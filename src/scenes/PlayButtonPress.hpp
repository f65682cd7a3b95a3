#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

class Animator;

// Poses the start screen's play button from its animator's press clip: the button
// dips and springs back as the clip's time ("Progress") runs from 0 to 1.
class PlayButtonPress : public Component {
public:
    float depth = 0.12f;  // how far the button shrinks at the bottom of the press

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Ref<Animator> _animator;
};
