#pragma once
#include <memory>
#include <vector>

#include "platform/core/Routine.hpp"

// Owns every started routine and steps them once per frame.
class RoutineRunner {
public:
    ~RoutineRunner();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAllOf(const Component& owner);
    // One step of every waiting routine whose wait is over.
    void Step(int64_t frame, double deltaTime, double unscaledDeltaTime);
    size_t count() const { return _tasks.size(); }

private:
    void Resume(RoutineTask& task);
    void Kill(RoutineTask& task);
    std::vector<std::shared_ptr<RoutineTask>> _tasks;
};
