#pragma once
#include <limits>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Template.hpp"
#include "platform/math/Quaternion.hpp"

class GameObject;
class Object_Animator;

// The floating arrow over a passenger: points up or down, faces the camera's side of
// the building, and slides to draw the eye while the passenger waits.
class NPC_UI : public Component {
public:
    Template CharacterNoise;  // made whenever the arrow becomes visible; may be empty
    bool isAnimatorPlaying = false;
    float xValue = 0;
    float zValue = 0;

    virtual void ExtraFunctions() {}
    virtual void PlayAnimation(bool up, bool animateIndicator);

    void SetIndicatorOff();
    void ResetAnimator() { isAnimatorPlaying = false; }
    float Degrees() const { return _degrees; }

protected:
    void Awake() override;
    void Update() override;

    void SetVisible(bool on);
    Routine Slide(bool up);

    Ref<GameObject> _mainCam;
    Ref<Object_Animator> _oa;
    float _degrees = 0;

private:
    RoutineHandle _slide;
    float _turnFor = std::numeric_limits<float>::quiet_NaN();  // the _degrees _turn was made for
    Quaternion _turn;
};
