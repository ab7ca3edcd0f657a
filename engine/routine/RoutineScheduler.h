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
    Routine::HandleType leaf;  // the innermost suspended step
    WaitInstruction wait;
    double wakeTime = 0.0;
    int64_t readyFrame = 0;
    int* foreignCount = nullptr;  // the scheduler's count of steps owned by someone else
    // Owners that ended while the routine ran; their steps end when it next waits.
    std::vector<const Trackable*> endedOwners;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

// Keeps every running routine, resumes the ones whose wait is over at the two
// routine points of the frame, and stops them with their component. Steps
// owned by another component (see Routine) end with that component.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time);
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait.
    RoutineHandle Add(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    // Stops every routine of the component and ends every step it owns in
    // the routines of others.
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    // Resumes every routine that was waiting before this call and whose wait
    // is over; routines started or suspended during the call wait their turn.
    // A routine whose component is gone is dropped without being resumed.
    void Tick(RoutinePhase phase);
    // Drops every routine without resuming it.
    void Clear();

    // Called by a routine's wait: records what it waits for.
    void Suspend(RoutineState& state, const WaitInstruction& instruction, Routine::HandleType leaf);

private:
    bool IsReady(RoutineState& state, RoutinePhase phase);
    // False (and the routine dropped or cut back) when something it runs for is gone.
    bool OwnersAlive(RoutineState& state);
    void Resume(RoutineState& state);
    void StopState(RoutineState& state);
    // Ends the steps `owner` owns in the routine, or the whole routine when it owns the outermost.
    void EndStepsOf(RoutineState& state, const Trackable* owner);
    // Destroys the nested step and everything under it; the step that awaited it goes on.
    void Cut(RoutineState& state, Routine::HandleType step);
    void Finish(RoutineState& state);
    void CompactIfIdle();
    void Compact();

    const TimeState& time;
    std::vector<std::unique_ptr<RoutineState>> states;
    uint64_t nextId = 1;
    bool ticking = false;
    RoutinePhase tickingPhase = RoutinePhase::AfterUpdate;
    bool needsCompact = false;
    // Above 0 while a walk over the list must not see it shrink.
    int holdCompact = 0;
    // Frames owned by someone other than the component running them.
    int foreignFrames = 0;
};

}  // namespace engine
