#pragma once
#include <cstddef>
#include <memory>

#include "app/Replay.hpp"
#include "platform/input/InputBackend.hpp"

class Engine;

// The input backend of a replayed level: hands the input system, in each frame,
// the device events the recording applied in that frame, in their order.
class ReplayFeed : public InputBackend {
public:
    ReplayFeed(const Engine& engine, std::shared_ptr<const Replay> replay)
        : _engine(engine), _replay(std::move(replay)) {}
    // Back to the level's first frame (a restart).
    void Rewind() { _next = 0; }
    void Poll(InputSystem& input) override;

private:
    const Engine& _engine;
    std::shared_ptr<const Replay> _replay;
    size_t _next = 0;
};
