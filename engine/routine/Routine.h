#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct RoutineState;

// What a suspended routine waits for.
struct WaitInstruction {
    enum class Kind { Seconds, RealtimeSeconds, Until, NextFrame, EndOfFrame };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> condition;
};

// A timed routine: a C++20 coroutine that the frame loop resumes. Write it as
// a function returning Routine and start it with Component::StartRoutine:
//
//     Routine Blink() { co_await Wait(0.5f); Hide(); co_await NextFrame(); }
//
// Awaiting another Routine runs it as a nested step and continues when it ends.
class Routine {
public:
    struct promise_type;
    using HandleType = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(HandleType finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    struct NestedAwaiter {
        HandleType child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(HandleType parent) noexcept;
        void await_resume() const;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }
    HandleType Handle() const { return handle; }

    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle}; }

private:
    explicit Routine(HandleType h) : handle(h) {}
    HandleType handle;
};

// Suspends the routine until its wait is over.
struct WaitAwaiter {
    WaitInstruction instruction;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType waiting);
    void await_resume() const noexcept {}
};

// ---- Waits -----------------------------------------------------------------
// Scaled game time.
WaitAwaiter Wait(float seconds);
// Unscaled real time.
WaitAwaiter WaitRealtime(float seconds);
// The first frame on which the condition holds.
WaitAwaiter WaitUntil(std::function<bool()> condition);
// The first frame on which the condition no longer holds.
WaitAwaiter WaitWhile(std::function<bool()> condition);
// The next frame.
WaitAwaiter NextFrame();
// The end of this frame, after drawing.
WaitAwaiter EndOfFrame();

// Identifies a started routine; reads as not running once it ended or stopped.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsRunning() const;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace engine
