#pragma once
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Color.hpp"

class Animator;
class MeshRenderer;

// Lights a door's indicator lamp while its animator is on or turning on (the bool
// "Activate"), fading over the turn clips: the floor a rider wants glows.
class IndicatorLamp : public Component {
public:
    Color lit{1.0f, 0.8f, 0.3f, 1};
    float litEmission = 2.0f;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Ref<Animator> _animator;
    Ref<MeshRenderer> _renderer;
    Color _dark;
    float _shown = -1;
};
