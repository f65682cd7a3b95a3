#pragma once
#include <memory>
#include <optional>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/math/AnimationCurve.hpp"
#include "platform/math/Vector3.hpp"

class Material;
class MeshRenderer;

// Shows, hides, flips, re-skins and slides a small 3D indicator. Slides run on
// unscaled time, so they go on while the level is paused.
class Object_Animator : public Component {
public:
    AnimationCurve _curve;  // progress 0..1 to amount; must reach 1 at 1
    Vector3 oriPos;         // the resting position ResetPosition returns to (local)

    Routine Move(float speed, Vector3 displacement);
    Routine Move(float speed, Vector3 newOriPos, Vector3 displacement);
    void SetVisible(bool on);
    bool isVisible() const;
    void ResetPosition();
    void Flip(bool up);
    void ReplaceMaterial(std::shared_ptr<Material> m);

protected:
    void Awake() override;

private:
    Routine Slide(float speed, std::optional<Vector3> newOriPos, Vector3 displacement);

    Ref<MeshRenderer> _r;
    Transform* _t = nullptr;  // own transform: lives exactly as long as this component
};
