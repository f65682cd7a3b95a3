// An animator controller, parsed and then played for two seconds of frames with
// every parameter pushed to extremes, so that transitions, loops and clip
// events all run.
#include <limits>

#include "FuzzInput.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/core/AssetError.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<const AnimatorController> controller;
    try {
        controller = AnimatorController::Parse(FuzzText(data, size), "fuzz.json");
    } catch (const AssetError&) {
        return 0;
    }
    Engine engine;
    auto* animator = engine.CreateGameObject("animated", nullptr)->AddComponent<Animator>();
    animator->SetController(controller);
    const float extremes[] = {0, 1, -1, 1e6f, std::numeric_limits<float>::max()};
    for (int frame = 0; frame < 120; ++frame) {
        const float v = extremes[frame % 5];
        for (const auto& p : controller->parameters()) {
            animator->SetBool(p.name, frame % 2 == 0);
            animator->SetFloat(p.name, v);
            animator->SetInteger(p.name, frame % 3 - 1);
        }
        engine.Tick(1.0 / 60.0);
    }
    return 0;
}
