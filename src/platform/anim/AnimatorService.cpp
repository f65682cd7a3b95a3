#include "platform/anim/AnimatorService.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"

AnimatorService::AnimatorService(Engine& engine) : _engine(engine) {
    _engine.AddStage(Stage::Animation, [this] { StepAll(); });
}

void AnimatorService::Register(Animator* animator) { _animators.emplace_back(animator); }

void AnimatorService::StepAll() {
    // Animators are only ever added at the end, and only pruned here (not within a step that an
    // event handler started), so the ones there at the start are stepped by index; handlers may
    // create animators, which wait for the next frame.
    if (_stepping == 0) std::erase_if(_animators, [](const Ref<Animator>& a) { return !a; });
    struct Depth {
        int& n;
        explicit Depth(int& d) : n(++d) {}
        ~Depth() { --n; }
    } depth(_stepping);
    const auto& time = _engine.time();
    const size_t count = _animators.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* a = _animators[i].get();
        if (!a || a->destroyPending() || a->gameObject()->destroyPending() || !a->isActiveAndEnabled()) continue;
        const double dt = a->updateMode == Animator::UpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
        if (dt > 0) a->Step(static_cast<float>(dt));
    }
}
