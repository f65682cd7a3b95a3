#pragma once
#include <optional>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/math/AnimationCurve.hpp"
#include "platform/math/Vector3.hpp"

class CanvasGroup;
class RectTransform;

// Shows, hides, fades and slides a UI panel. Every routine advances on unscaled time,
// so panels keep moving while the level is paused.
class Canvas_Animator : public Component {
public:
    AnimationCurve _curve;  // progress 0..1 to amount; must reach 1 at 1

    void SetVisible(bool on);
    void SetVisible(bool on, bool interactable);
    void SetInteractable(bool on);
    RectTransform* GetRT() const;

    // Runs a fade in place of the one last run this way: two fades on one panel would
    // pull its alpha both ways and neither would ever end (nor set the touch flags).
    void Play(Routine fade);
    void StopPlaying() { StopCoroutine(_playing); }

    Routine FadeIn(float speed, bool interactable);
    Routine FadeOut(float speed);
    Routine FadeSuddenly(float currentAlpha);
    Routine Move(float speed, Vector3 oldPos, Vector3 newPos);
    Routine FadeInMove(float speed, Vector3 oldPos, Vector3 newPos, bool interactable);
    Routine FadeOutMove(float speed, Vector3 oldPos, Vector3 newPos);

protected:
    void Awake() override;

private:
    struct Path {
        Vector3 from, to;
    };

    Routine FadeInAlong(float speed, bool interactable, std::optional<Path> path);
    Routine FadeOutAlong(float speed, float startProgress, std::optional<Path> path);
    // One step of progress at `rate` per second of unscaled time; answers the eased amount.
    float Advance(float& p, float rate) const;
    void SlideAnchored(const std::optional<Path>& path, float e);

    Ref<CanvasGroup> _cg;
    RoutineHandle _playing;
    Ref<RectTransform> _rt;
};
