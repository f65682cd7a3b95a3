#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "platform/core/Coroutine.hpp"

struct Lifetime;
class Component;
struct RoutineTask;

// A timed routine: a coroutine stepped once per frame by the engine.
//   co_await NextFrame{};               resume next frame
//   co_await WaitForSeconds{s};         scaled time; never advances at time scale 0
//   co_await WaitForSecondsRealtime{s}; unscaled time
//   co_await OtherRoutine(...);         run it as a nested step, continue when it ends
//   co_await handle;                    wait for a routine started elsewhere to end
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineTask* task = nullptr;
        coro::coroutine_handle<> continuation;  // the routine awaiting this one, if nested

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(_h); }
    bool await_ready() const noexcept { return !_h || _h.done(); }
    coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineRunner;
    explicit Routine(Handle h) : _h(h) {}
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

// Engine-side state of one started routine (its nested steps share it).
struct RoutineTask {
    enum class Wait { None, Frame, Seconds, RealSeconds, Other };

    Routine root;
    Component* owner = nullptr;
    std::shared_ptr<Lifetime> ownerLife;
    coro::coroutine_handle<> current;  // innermost nested step, resumed next
    Wait wait = Wait::None;
    int64_t waitFrame = 0;  // frame the wait began in; time of that frame does not count
    double remaining = 0;
    std::weak_ptr<RoutineTask> other;
    bool finished = false;
    bool running = false;
    bool stopRequested = false;
};

// Names a started routine; empty once it has ended or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> t) : _task(std::move(t)) {}
    bool IsRunning() const {
        auto t = _task.lock();
        return t && !t->finished;
    }
    explicit operator bool() const { return IsRunning(); }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineRunner;
    std::weak_ptr<RoutineTask> _task;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
