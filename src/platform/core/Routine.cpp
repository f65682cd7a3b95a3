/*
 * Passes control between nested coroutines and records what a suspended routine waits for.
 * Awaiting a Routine makes it the task's current step and jumps straight into it; when it ends,
 * the awaiting coroutine becomes current again. The other awaits only fill in the shared
 * RoutineTask, which RoutineRunner::Step checks later.
 */
#include "platform/core/Routine.hpp"

#include "platform/core/Engine.hpp"

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // Set before the parent goes on, so that its next wait resumes the parent and not this
        // ended step.
        p.task->current = p.continuation;
        return p.continuation;
    }
    // No continuation means the outermost routine has ended. Control returns to whoever resumed
    // it, and the runner frees the frame.
    p.task->finished = true;
    return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineTask* task = parent.promise().task;
    _h.promise().task = task;
    _h.promise().continuation = parent;
    task->current = _h;
    return _h;
}

namespace {
void BeginWait(Routine::Handle h, RoutineTask::Wait kind, double seconds = 0) {
    RoutineTask* t = h.promise().task;
    t->wait = kind;
    // Lets the runner leave out the frame in which the wait began.
    t->waitFrame = Engine::current().time().frameCount;
    t->remaining = seconds;
}
}  // namespace

void RoutineHandle::await_suspend(Routine::Handle h) const noexcept {
    BeginWait(h, RoutineTask::Wait::Other);
    h.promise().task->other = _task;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { BeginWait(h, RoutineTask::Wait::Frame); }

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    BeginWait(h, RoutineTask::Wait::Seconds, seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    BeginWait(h, RoutineTask::Wait::RealSeconds, seconds);
}
