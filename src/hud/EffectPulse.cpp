/*
 * Plays the flash by age: Update adds scaled time, clamps the result to a progress of 0 to 1 and
 * hands it to Show, which sets scale, position and alpha from the values Start recorded.
 */
#include "hud/EffectPulse.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/MeshRenderer.hpp"

void EffectPulse::Start() {
    _origin = transform().localPosition();
    if (auto* r = GetComponent<MeshRenderer>(); r && r->material()) _alpha = r->material()->GetColor("_Colour").a;
    Show(0);
}

void EffectPulse::Restart() {
    _age = 0;
    Show(0);
}

void EffectPulse::Update() {
    _age += Time::deltaTime();
    Show(std::clamp(_age / std::max(seconds, 1e-3f), 0.0f, 1.0f));
}

void EffectPulse::Show(float p) {
    // Fast at first, then slowing: p = 0.5 gives 1 - 0.25 = 0.75 of the growth and drift.
    const float eased = 1 - (1 - p) * (1 - p);
    transform().SetLocalScale(fromScale + (toScale - fromScale) * eased);
    transform().SetLocalPosition(_origin + drift * eased);
    for (MeshRenderer* r : GetComponentsInChildren<MeshRenderer>()) {
        const auto& m = r->material();
        if (!m) continue;
        Color c = m->GetColor("_Colour");
        c.a = _alpha * (1 - p);
        m->SetColor("_Colour", c);
        r->SetEnabled(p < 1);
    }
}
