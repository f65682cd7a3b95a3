/*
 * Gives the tourist's marker two looks, an arrow and a confused marker. ToggleIndicator picks the
 * look, and an animated PlayAnimation call starts the matching motion unless isAnimatorPlaying is
 * still set.
 */
#include "passengers/Tourist_UI.hpp"

#include "hud/Object_Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace {
constexpr size_t Arrow = 0;
constexpr size_t Confused = 1;
constexpr float PopUpSpeed = 1.5f;
const Vector3 PopUpHeight{0, 0.3f, 0};
}  // namespace

void Tourist_UI::UseMaterial(size_t i) {
    if (_oa && i < _materials.size()) _oa->ReplaceMaterial(_materials[i]);
}

void Tourist_UI::ExtraFunctions() { UseMaterial(Confused); }

void Tourist_UI::ToggleIndicator(bool c, bool switchOnConfusedArrow, bool up) {
    _confused = c;
    UseMaterial(c ? Confused : Arrow);
    if (_oa) _oa->Flip(up);
    if (!c) return;
    // Ends a slide still running from the arrow, which would otherwise move the marker against the
    // pop-up.
    StopAllCoroutines();
    if (switchOnConfusedArrow) GotConfused();
}

void Tourist_UI::PlayAnimation(bool up, bool animateIndicator) {
    if (!animateIndicator) return;
    if (!isAnimatorPlaying) {
        if (_confused) {
            GotConfused();
        } else {
            UseMaterial(Arrow);
            NPC_UI::PlayAnimation(up, true);  // flips, shows and starts the slide
        }
    }
    SetVisible(true);
}

void Tourist_UI::GotConfused() {
    UseMaterial(Confused);
    if (_oa) _oa->Flip(true);
    SetVisible(true);
    StartCoroutine(PopUp());
}

Routine Tourist_UI::PopUp() {
    isAnimatorPlaying = true;
    // Repeats the rise until the marker rests exactly at the raised height. The playing flag stays
    // set afterwards, so no second pop-up starts through PlayAnimation before a reset.
    do {
        if (!_oa) co_return;
        co_await _oa->Move(PopUpSpeed, Vector3::zero(), PopUpHeight);
    } while (_oa && !(_oa->transform().localPosition() == PopUpHeight));
}
