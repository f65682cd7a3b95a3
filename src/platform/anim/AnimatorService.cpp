#include "platform/anim/AnimatorService.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"

AnimatorService::AnimatorService(Engine& engine) : _engine(engine) {
    _engine.AddStage(Stage::Animation, [this] { StepAll(); });
}

void AnimatorService::Register(Animator* animator) { _animators.emplace_back(animator); }

void AnimatorService::StepAll() {
    std::erase_if(_animators, [](const Ref<Animator>& a) { return !a; });
    const auto snapshot = _animators;  // event handlers may create animators
    const auto& time = _engine.time();
    for (const auto& ref : snapshot) {
        Animator* a = ref.get();
        if (!a || a->destroyPending() || a->gameObject()->destroyPending() || !a->isActiveAndEnabled()) continue;
        const double dt =
            a->updateMode == Animator::UpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
        if (dt > 0) a->Step(static_cast<float>(dt));
    }
}
