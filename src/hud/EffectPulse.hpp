#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Vector3.hpp"

// A one-shot flash: over `seconds` its object grows from `fromScale` to `toScale`, drifts
// by `drift`, and its renderers fade out (each through its own material copy).
class EffectPulse : public Component {
public:
    float seconds = 0.6f;
    Vector3 fromScale{1, 1, 1};
    Vector3 toScale{1, 1, 1};
    Vector3 drift;

    // Plays the flash again from its start: an effect kept for reuse rather than copied.
    void Restart();

protected:
    void Start() override;
    void Update() override;

private:
    void Show(float progress);

    Vector3 _origin;
    float _age = 0;
    float _alpha = 1;
};
