#include "passengers/NPC_UI.hpp"

#include "hud/Object_Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"

namespace {
constexpr float SlideSpeed = 1;
constexpr float SlideHeight = 0.6f;
constexpr float RestBetweenSlides = 2.5f;  // scaled: the arrow rests while the level is paused
constexpr float Tilt = 345;                // leans 15 degrees towards the camera
}  // namespace

void NPC_UI::Awake() {
    if (Camera* cam = Camera::main()) {
        _mainCam = cam->gameObject();
        const Vector3 camAt = cam->transform().position();
        const Vector3 at = transform().position();
        xValue = camAt.x;
        zValue = camAt.z;
        // Face the camera's side of the building.
        if (xValue < at.x && zValue < at.z)
            _degrees = 225;
        else if (xValue > at.x && zValue < at.z)
            _degrees = 135;
        else if (xValue < at.x && zValue > at.z)
            _degrees = 315;
        else if (xValue > at.x && zValue > at.z)
            _degrees = 45;
    }
    _oa = GetComponentInChildren<Object_Animator>();
    SetVisible(false);
    ExtraFunctions();
}

void NPC_UI::Update() {
    // Worked out again only when the facing changes: every arrow turns every frame.
    if (!(_turnFor == _degrees)) {
        _turnFor = _degrees;
        _turn = Quaternion::Euler({0, _degrees, 0});
    }
    static const Quaternion tilt = Quaternion::Euler({Tilt, 0, 0});
    transform().SetRotation(Quaternion::identity());
    transform().SetLocalRotation(transform().localRotation() * _turn * tilt);
}

void NPC_UI::PlayAnimation(bool up, bool animateIndicator) {
    if (_oa) _oa->Flip(up);
    if (!animateIndicator) return;
    if (!isAnimatorPlaying) {
        SetVisible(true);
        // One slide at a time: a slide left running from an earlier wait would fight
        // the new one for the arrow's position.
        StopCoroutine(_slide);
        _slide = StartCoroutine(Slide(up));
    }
    SetVisible(true);
}

void NPC_UI::SetIndicatorOff() {
    isAnimatorPlaying = false;
    SetVisible(false);
}

void NPC_UI::SetVisible(bool on) {
    if (!_oa) return;
    if (!on) {
        _oa->SetVisible(false);
        return;
    }
    if (_oa->isVisible()) return;
    if (CharacterNoise) Object::Instantiate(CharacterNoise, transform().position());
    _oa->SetVisible(true);
}

Routine NPC_UI::Slide(bool up) {
    isAnimatorPlaying = true;
    int times = 1;
    // Three slides in a row, a rest, and again, for as long as the indicator lives.
    for (;;) {
        if (!_oa) co_return;
        if (up)
            co_await _oa->Move(SlideSpeed, Vector3::zero(), {0, SlideHeight, 0});
        else
            co_await _oa->Move(SlideSpeed, {0, SlideHeight, 0}, {0, -SlideHeight, 0});
        if (!_oa) co_return;
        if (up || times < 3) _oa->ResetPosition();
        if (times > 2) {
            times = 0;
            co_await WaitForSeconds{RestBetweenSlides};
        } else {
            co_await NextFrame{};
        }
        times += 1;
    }
}
