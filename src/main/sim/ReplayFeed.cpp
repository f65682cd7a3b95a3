/*
 * Queues a replay's device events once the engine's frame count reaches their frame, and steps
 * past other kinds of input.
 */
#include "main/sim/ReplayFeed.hpp"

#include "platform/core/Engine.hpp"
#include "platform/input/InputSystem.hpp"

void ReplayFeed::Poll(InputSystem& input) {
    const int64_t frame = _engine.time().frameCount;
    const auto& inputs = _replay->inputs;
    for (; _next < inputs.size() && inputs[_next].frame <= frame; ++_next)
        if (inputs[_next].kind == Replay::Input::Kind::Device) input.Queue(inputs[_next].event);
}
