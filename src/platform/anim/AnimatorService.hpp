#pragma once
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Ref.hpp"

class Animator;

// Steps every active and enabled animator once per frame at Stage::Animation,
// in creation order, with the scaled frame time (or the unscaled one for
// animators in UnscaledTime mode). At time scale 0 normal animators do not advance.
class AnimatorService : public EngineService {
public:
    explicit AnimatorService(Engine& engine);

    void Register(Animator* animator);
    void StepAll();

private:
    Engine& _engine;
    std::vector<Ref<Animator>> _animators;
    int _stepping = 0;  // StepAll calls under way (an event handler may start another)
};
