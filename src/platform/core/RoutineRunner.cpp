/*
 * Runs a started routine up to its first wait, then checks once per Step whether the wait is over
 * and resumes the innermost step. Start registers the task with the runner and its owner; Kill
 * frees the coroutine frames and marks the task finished, and the end of Step drops finished
 * tasks. A routine that stops itself is still executing, so Kill only notes the request and Resume
 * carries it out afterwards.
 */
#include "platform/core/RoutineRunner.hpp"

#include <algorithm>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace {
// Waits in seconds end on the first frame whose accumulated time reaches them;
// the tolerance absorbs the rounding of summing 1/60 s steps.
constexpr double kWaitTolerance = 1e-9;

// The life flag must be tested before the owner pointer is used, as the owner may no longer exist.
// An inactive owner counts as gone too: its routines end rather than pause.
bool OwnerGone(const RoutineTask& t) {
    return !t.ownerLife || !t.ownerLife->alive || t.owner->destroyPending() ||
           !t.owner->gameObject()->activeInHierarchy() || t.owner->gameObject()->destroyPending();
}
}  // namespace

RoutineRunner::~RoutineRunner() {
    for (auto& t : _tasks) t->root = Routine{};
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    auto task = std::make_shared<RoutineTask>();
    task->owner = &owner;
    task->ownerLife = owner.lifetime();
    task->root = std::move(routine);
    // Must be set before the first resume, because the awaits reach the task through the promise.
    task->root._h.promise().task = task.get();
    task->current = task->root._h;
    _tasks.push_back(task);
    std::erase_if(owner._routines, [](const std::weak_ptr<RoutineTask>& w) {
        auto t = w.lock();
        return !t || t->finished;
    });
    owner._routines.push_back(task);
    // Runs at once up to the first wait. A routine that never waits has already ended when its
    // handle is returned.
    Resume(*task);
    return RoutineHandle{task};
}

void RoutineRunner::Resume(RoutineTask& task) {
    // Cleared before resuming, since the routine sets its next wait while it runs.
    task.wait = RoutineTask::Wait::None;
    task.running = true;
    task.current.resume();
    task.running = false;
    if (task.stopRequested || task.finished) Kill(task);
}

void RoutineRunner::Kill(RoutineTask& task) {
    if (task.running) {
        task.stopRequested = true;  // never destroy a frame that is executing
        return;
    }
    task.finished = true;
    task.root = Routine{};  // destroying the outer frame destroys its nested steps
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    if (auto t = handle._task.lock()) Kill(*t);
}

void RoutineRunner::StopAllOf(const Component& owner) {
    auto owned = owner._routines;  // Kill may run hooks that start routines on the same owner
    for (auto& w : owned)
        if (auto t = w.lock(); t && !t->finished) Kill(*t);
}

void RoutineRunner::Step(int64_t frame, double deltaTime, double unscaledDeltaTime) {
    const size_t n = _tasks.size();  // routines started during this step wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        // A copy of the pointer, because a resumed routine may start others and make the vector
        // reallocate.
        std::shared_ptr<RoutineTask> t = _tasks[i];
        if (t->finished) continue;
        if (OwnerGone(*t)) {
            Kill(*t);
            continue;
        }
        bool ready = false;
        switch (t->wait) {
            case RoutineTask::Wait::None:
            case RoutineTask::Wait::Frame:
                ready = frame > t->waitFrame;
                break;
            case RoutineTask::Wait::Seconds:
            case RoutineTask::Wait::RealSeconds:
                if (frame > t->waitFrame) {
                    // With 1/60 s steps, a wait of 0.05 s begun in frame 10 is counted down in
                    // frames 11, 12 and 13 and ends in 13.
                    t->remaining -= t->wait == RoutineTask::Wait::Seconds ? deltaTime : unscaledDeltaTime;
                    ready = t->remaining <= kWaitTolerance;
                }
                break;
            case RoutineTask::Wait::Other: {
                auto other = t->other.lock();
                // There is no frame test here, so a routine can go on in the same step in which
                // the one it awaits ended. An expired task counts as ended.
                ready = !other || other->finished;
                break;
            }
        }
        if (ready) Resume(*t);
    }
    // Removed only after the loop, so that the indices above stay valid.
    _tasks.erase(std::remove_if(_tasks.begin(), _tasks.end(), [](auto& t) { return t->finished; }), _tasks.end());
}
