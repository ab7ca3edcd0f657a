#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Handle.h"

namespace engine {

struct RoutineState;

namespace routine_detail {
// A lambda's closure is still incomplete inside its own body, where a routine
// made by it is set up; asking whether it derives from anything would not compile.
template <class T>
concept Complete = requires {
    sizeof(T);
};
template <class T>
concept Tracked = Complete<T> && std::derived_from<T, Trackable>;
}  // namespace routine_detail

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
//
// A routine belongs to the object it is a member function of (or, for a free
// function, to the object its first parameter refers to), when that is a
// Trackable; OwnedBy names the owner of any other routine, a lambda's say
// (compilers differ on whether a lambda's first parameter counts, so name it).
// An owned routine ends when its owner is disabled or destroyed, wherever it
// runs: started on another component, it stops; nested in another component's
// routine, that routine goes on at the next routine point as if the step had
// ended.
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
        promise_type() = default;
        // The object a member routine is called on (the first parameter of a
        // free one) owns it when it can be tracked. Some compilers hand the
        // object over as a reference type, hence the remove_cvref.
        template <class Self, class... Args>
        requires routine_detail::Tracked<std::remove_cvref_t<Self>>
        explicit promise_type(Self& self, Args&...) { SetOwner(self); }
        ~promise_type();
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;

        RoutineState* state = nullptr;
        HandleType continuation;
        std::exception_ptr exception;
        // Who the routine belongs to (compared, never followed) and its life token.
        const Trackable* owner = nullptr;
        std::weak_ptr<char> ownerLife;
        // Set while nested: the awaiting step's hold on this frame, so that the
        // scheduler can end the frame on its own.
        HandleType* heldBy = nullptr;
        // The scheduler's count of owned frames running for someone else, kept
        // while this frame is counted in it.
        int* foreignCount = nullptr;

        void SetOwner(const Trackable& value) {
            owner = &value;
            ownerLife = value.LifeToken();
        }

        Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    // Holds the nested step's frame while the awaiting routine waits for it.
    struct NestedAwaiter {
        HandleType child;
        explicit NestedAwaiter(HandleType child) : child(child) {}
        NestedAwaiter(NestedAwaiter&& other) noexcept : child(std::exchange(other.child, {})) {}
        NestedAwaiter& operator=(NestedAwaiter&&) = delete;
        ~NestedAwaiter();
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

    // The frame moves into the awaiter, which lives in the awaiting routine's
    // frame for as long as the step runs.
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter(std::exchange(handle, {})); }

    // Names the routine's owner (see above); returns the same routine.
    Routine OwnedBy(const Trackable& owner) &&;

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
// Scaled game time. An undefined (NaN) or negative length waits like 0: until
// the next frame; an infinite one never ends.
WaitAwaiter Wait(float seconds);
// Unscaled real time, with the same reading of odd lengths.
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
