/*
 * Blends a lamp's colour and emission between dark and lit, following the state and progress of an
 * animator found through its parents.
 */
#include "scenes/IndicatorLamp.hpp"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/MeshRenderer.hpp"

void IndicatorLamp::Start() {
    _animator = GetComponentInParent<Animator>();
    _renderer = GetComponentInChildren<MeshRenderer>();
    if (_renderer && _renderer->sharedMaterial()) _dark = _renderer->sharedMaterial()->GetColor("_Colour");
}

// Turning off runs the clip's progress backwards: a quarter through, the lamp is still 0.75 lit.
void IndicatorLamp::LateUpdate() {
    const Animator* a = _animator.get();
    MeshRenderer* r = _renderer.get();
    if (!a || !r) return;
    const float t = std::clamp(a->normalizedTime(), 0.0f, 1.0f);
    float on = 0;
    if (a->IsInState("On"))
        on = 1;
    else if (a->IsInState("TurningOn"))
        on = t;
    else if (a->IsInState("TurningOff"))
        on = 1 - t;
    // Skips unchanged frames; _shown starts at -1, outside the 0 to 1 range, so the first pass
    // writes.
    if (std::abs(on - _shown) < 1e-3f) return;
    _shown = on;
    // Lamps share their material until the first one lights up.
    const auto& m = r->material();
    m->SetColor("_Colour", Color::Lerp(_dark, lit, on));
    m->SetFloat("_Emission", litEmission * on);
}
