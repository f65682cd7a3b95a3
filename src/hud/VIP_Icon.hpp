#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Color.hpp"

class Animator;
class UIImage;

// The look of one VIP icon, drawn from the state its animator is in: dim while
// its VIP is awaited, gold once the VIP waits in the building, green once
// delivered, with a short pop on each change.
class VIP_Icon : public Component {
public:
    Color waiting{0.32f, 0.36f, 0.45f, 0.85f};
    Color arrived{1.0f, 0.78f, 0.22f, 1};
    Color delivered{0.36f, 0.86f, 0.48f, 1};

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Ref<Animator> _animator;
    Ref<UIImage> _image;
};
