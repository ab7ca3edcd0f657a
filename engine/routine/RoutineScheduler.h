#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/time/TimeState.h"

namespace engine {

class Component;

// The two points of a frame at which routines resume.
enum class RoutinePhase { AfterUpdate, EndOfFrame };

// One started routine and what it waits for.
struct RoutineState {
    uint64_t id = 0;
    Handle<Component> owner;
    const Component* ownerKey = nullptr;
    Routine root;
    std::coroutine_handle<> leaf;  // the innermost suspended step
    WaitInstruction wait;
    double wakeTime = 0.0;
    int64_t readyFrame = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

// Keeps every running routine, resumes the ones whose wait is over at the two
// routine points of the frame, and stops them with their component.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time);
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait.
    RoutineHandle Add(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    // Resumes every routine that was waiting before this call and whose wait
    // is over; routines started or suspended during the call wait their turn.
    void Tick(RoutinePhase phase);
    // Drops every routine without resuming it.
    void Clear();

    // Called by a routine's wait: records what it waits for.
    void Suspend(RoutineState& state, const WaitInstruction& instruction, std::coroutine_handle<> leaf);

private:
    bool IsReady(RoutineState& state, RoutinePhase phase);
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void Compact();

    const TimeState& time;
    std::vector<std::unique_ptr<RoutineState>> states;
    uint64_t nextId = 1;
    bool ticking = false;
    RoutinePhase tickingPhase = RoutinePhase::AfterUpdate;
    bool needsCompact = false;
};

}  // namespace engine
