/*
 * Remembers the lamp's resting colour and glow at Start, swaps in the lit values when a solid body
 * enters, and leaves a coroutine to restore them.
 */
#include "level/Metal_Detector.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/math/ColorUtility.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"

void Metal_Detector::Start() {
    auto* r = _light ? _light->GetComponent<MeshRenderer>() : nullptr;
    // _emissive stays null here, which makes every later entry do nothing.
    if (!r || !r->material()) return;
    _emissive = r->material();
    _oriColour = _emissive->GetColor("_Colour");
    _oriEmission = _emissive->GetFloat("_Emission");
    ColorUtility::TryParseHtmlString(_litColour, _secondColour);
}

void Metal_Detector::OnTriggerEnter(Collider& other) {
    if (!_emissive || other.isTrigger) return;
    _emissive->SetColor("_Colour", _secondColour);
    _emissive->SetFloat("_Emission", LitEmission);
    // Cancelling the pending switch-off restarts the full delay: entries at 0 s and 0.6 s keep the
    // lamp lit until 1.6 s.
    if (_switchOff) StopCoroutine(_switchOff);
    _switchOff = StartCoroutine(SwitchOff());
}

Routine Metal_Detector::SwitchOff() {
    co_await WaitForSeconds{LitSeconds};
    if (!_emissive) co_return;
    _emissive->SetColor("_Colour", _oriColour);
    _emissive->SetFloat("_Emission", _oriEmission);
}
