#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Frame times are sums of float-ish steps; half a microsecond of slack keeps
// 30 steps of 1/60 s from falling just short of half a second.
constexpr double kTimeSlack = 5e-7;
}  // namespace

// ---- Routine -------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

Routine Routine::OwnedBy(const Trackable& owner) && {
    if (handle) handle.promise().SetOwner(owner);
    return std::move(*this);
}

Routine::promise_type::~promise_type() {
    if (foreignCount) --*foreignCount;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(HandleType finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation) {
        if (promise.state) promise.state->leaf = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

Routine::NestedAwaiter::~NestedAwaiter() {
    if (child) child.destroy();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(HandleType parent) noexcept {
    promise_type& childPromise = child.promise();
    RoutineState* state = parent.promise().state;
    childPromise.state = state;
    childPromise.continuation = parent;
    childPromise.heldBy = &child;
    if (state) {
        state->leaf = child;
        const Trackable* runner = state->ownerKey;
        if (childPromise.owner && childPromise.owner != runner && !childPromise.foreignCount && state->foreignCount) {
            childPromise.foreignCount = state->foreignCount;
            ++*childPromise.foreignCount;
        }
    }
    return child;
}

void Routine::NestedAwaiter::await_resume() const {
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

void WaitAwaiter::await_suspend(Routine::HandleType waiting) {
    RoutineState* state = waiting.promise().state;
    if (!state) {
        // Only the scheduler can resume a routine; one resumed by hand would
        // never wake up, so say so loudly.
        Log::Error("[Routine] A routine waited without being started on a component.");
        return;
    }
    CurrentInstance<RoutineScheduler>::Get().Suspend(*state, instruction, waiting);
}

WaitAwaiter Wait(float seconds) { return {{WaitInstruction::Kind::Seconds, seconds, {}}}; }
WaitAwaiter WaitRealtime(float seconds) { return {{WaitInstruction::Kind::RealtimeSeconds, seconds, {}}}; }
WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{WaitInstruction::Kind::Until, 0.0, std::move(condition)}};
}
WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}
WaitAwaiter NextFrame() { return {{WaitInstruction::Kind::NextFrame, 0.0, {}}}; }
WaitAwaiter EndOfFrame() { return {{WaitInstruction::Kind::EndOfFrame, 0.0, {}}}; }

bool RoutineHandle::IsRunning() const {
    return id != 0 && CurrentInstance<RoutineScheduler>::Find() &&
           CurrentInstance<RoutineScheduler>::Get().IsRunning(*this);
}

// ---- RoutineScheduler ------------------------------------------------------

RoutineScheduler::RoutineScheduler(const TimeState& time) : time(time) {}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Add(Component& owner, Routine routine) {
    if (!routine.Valid() || routine.Done()) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = nextId++;
    state->owner = &owner;
    state->ownerKey = &owner;
    state->root = std::move(routine);
    state->foreignCount = &foreignFrames;
    Routine::promise_type& promise = state->root.Handle().promise();
    promise.state = state.get();
    if (promise.owner && promise.owner != static_cast<const Trackable*>(&owner) && !promise.foreignCount) {
        promise.foreignCount = &foreignFrames;
        ++foreignFrames;
    }
    state->leaf = state->root.Handle();
    ++owner.runningRoutines;
    const RoutineHandle handle{state->id};
    RoutineState& started = *state;
    states.push_back(std::move(state));
    // The state may be gone after this: a routine that ends at once is
    // removed straight away when no tick is running.
    Resume(started);
    return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::Suspend(RoutineState& state, const WaitInstruction& instruction, Routine::HandleType leaf) {
    state.leaf = leaf;
    state.wait = instruction;
    // A wait of undefined length is no wait, like a tween of undefined length;
    // a negative one is over at once and an infinite one never ends.
    const double seconds = std::isnan(instruction.seconds) ? 0.0 : instruction.seconds;
    const int64_t frame = time.frameCount;
    switch (instruction.kind) {
        case WaitInstruction::Kind::Seconds:
            state.wakeTime = time.time + seconds;
            state.readyFrame = frame + 1;
            break;
        case WaitInstruction::Kind::RealtimeSeconds:
            state.wakeTime = time.unscaledTime + seconds;
            state.readyFrame = frame + 1;
            break;
        case WaitInstruction::Kind::Until:
            // Checked at the next routine point after this one.
            state.readyFrame = (ticking && tickingPhase == RoutinePhase::AfterUpdate) ? frame + 1 : frame;
            break;
        case WaitInstruction::Kind::NextFrame: state.readyFrame = frame + 1; break;
        case WaitInstruction::Kind::EndOfFrame:
            state.readyFrame = (ticking && tickingPhase == RoutinePhase::EndOfFrame) ? frame + 1 : frame;
            break;
    }
}

bool RoutineScheduler::IsReady(RoutineState& state, RoutinePhase phase) {
    if (state.finished || state.stopped || state.running) return false;
    if (time.frameCount < state.readyFrame) return false;
    using Kind = WaitInstruction::Kind;
    switch (state.wait.kind) {
        case Kind::Seconds: return phase == RoutinePhase::AfterUpdate && time.time + kTimeSlack >= state.wakeTime;
        case Kind::RealtimeSeconds:
            return phase == RoutinePhase::AfterUpdate && time.unscaledTime + kTimeSlack >= state.wakeTime;
        case Kind::NextFrame: return phase == RoutinePhase::AfterUpdate;
        case Kind::EndOfFrame: return phase == RoutinePhase::EndOfFrame;
        case Kind::Until:
            if (phase != RoutinePhase::AfterUpdate) return false;
            try {
                return !state.wait.condition || state.wait.condition();
            } catch (const std::exception& error) {
                Log::Exception(std::string("[Routine] A wait condition threw: ") + error.what());
            } catch (...) {
                Log::Exception("[Routine] A wait condition threw.");
            }
            Finish(state);
            return false;
    }
    return false;
}

bool RoutineScheduler::OwnersAlive(RoutineState& state) {
    if (state.finished) return false;
    // Stopping a component stops its routines first; this catches one that
    // went without, before its wait condition or its frame touch it.
    if (!state.owner) {
        Finish(state);
        return false;
    }
    if (foreignFrames == 0) return true;
    Routine::HandleType outermost;
    for (Routine::HandleType step = state.leaf; step; step = step.promise().continuation) {
        const Routine::promise_type& promise = step.promise();
        if (promise.owner && promise.ownerLife.expired()) outermost = step;
    }
    if (!outermost) return true;
    if (outermost == state.root.Handle()) {
        Finish(state);
        return false;
    }
    Cut(state, outermost);
    // The step is over now, as if it had just ended: the awaiting one goes on at this routine point.
    state.readyFrame = time.frameCount;
    return !state.finished && !state.stopped;
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.running = true;
    state.leaf.resume();
    state.running = false;
    auto& promise = state.root.Handle().promise();
    if (promise.exception) {
        try {
            std::rethrow_exception(promise.exception);
        } catch (const std::exception& error) {
            Log::Exception(std::string("[Routine] ") + error.what());
        } catch (...) {
            Log::Exception("[Routine] A routine threw a non-standard exception.");
        }
        promise.exception = nullptr;
        Finish(state);
        return;
    }
    if (state.stopped || state.root.Done()) {
        Finish(state);
        return;
    }
    if (!state.endedOwners.empty()) {
        // Owners that ended while the routine ran: their steps end now that it waits.
        ++holdCompact;
        std::vector<const Trackable*> ended = std::move(state.endedOwners);
        state.endedOwners.clear();
        for (const Trackable* owner : ended) {
            if (!state.finished) EndStepsOf(state, owner);
        }
        --holdCompact;
        CompactIfIdle();
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.finished) return;
    state.finished = true;
    state.stopped = true;
    if (Component* owner = state.owner.Get()) --owner->runningRoutines;
    needsCompact = true;
    CompactIfIdle();
}

void RoutineScheduler::StopState(RoutineState& state) {
    state.stopped = true;
    // A routine that stops itself ends when it next waits.
    if (!state.running) Finish(state);
}

void RoutineScheduler::EndStepsOf(RoutineState& state, const Trackable* owner) {
    Routine::HandleType outermost;
    for (Routine::HandleType step = state.leaf; step; step = step.promise().continuation) {
        if (step.promise().owner == owner) outermost = step;
    }
    if (!outermost) return;
    if (outermost == state.root.Handle()) {
        StopState(state);
        return;
    }
    if (state.running) {
        // Its innermost step is running and cannot be destroyed under it.
        state.endedOwners.push_back(owner);
        return;
    }
    Cut(state, outermost);
}

void RoutineScheduler::Cut(RoutineState& state, Routine::HandleType step) {
    Routine::promise_type& promise = step.promise();
    const Routine::HandleType awaiting = promise.continuation;
    if (promise.heldBy) *promise.heldBy = {};
    // The list must stay put while the frame's locals run their destructors.
    ++holdCompact;
    step.destroy();
    if (!state.finished) {
        // As when a step ends: the awaiting one goes on, here at the next routine point.
        Suspend(state, WaitInstruction{WaitInstruction::Kind::Until, 0.0, {}}, awaiting);
    }
    --holdCompact;
    CompactIfIdle();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& state : states) {
        if (state->id == handle.id) {
            StopState(*state);
            return;
        }
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (owner.runningRoutines == 0 && foreignFrames == 0) return;
    const Trackable* key = &owner;
    // Nothing is removed from the list until the walk is over: removing as it
    // went used to skip the routine after each one stopped.
    ++holdCompact;
    for (size_t i = 0; i < states.size(); ++i) {
        RoutineState& state = *states[i];
        if (state.finished) continue;
        if (state.ownerKey == &owner) {
            StopState(state);
        } else if (foreignFrames > 0) {
            EndStepsOf(state, key);
        }
    }
    --holdCompact;
    CompactIfIdle();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& state : states) {
        if (state->id == handle.id) return !state->finished && !state->stopped;
    }
    return false;
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(states.begin(), states.end(), [](const auto& s) { return !s->finished; }));
}

void RoutineScheduler::Tick(RoutinePhase phase) {
    const bool outer = !ticking;
    const RoutinePhase previousPhase = tickingPhase;
    ticking = true;
    tickingPhase = phase;
    const size_t count = states.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState* state = states[i].get();
        if (state->finished || state->stopped || state->running) continue;
        if (OwnersAlive(*state) && IsReady(*state, phase)) Resume(*state);
    }
    tickingPhase = previousPhase;
    if (outer) {
        ticking = false;
        CompactIfIdle();
    }
}

void RoutineScheduler::CompactIfIdle() {
    if (needsCompact && !ticking && holdCompact == 0) Compact();
}

void RoutineScheduler::Compact() {
    needsCompact = false;
    // Frames are destroyed only after the list is settled, so a local's
    // destructor that starts or stops a routine cannot disturb it.
    std::vector<std::unique_ptr<RoutineState>> finished;
    auto keep = std::stable_partition(states.begin(), states.end(), [](const auto& s) { return !s->finished; });
    std::move(keep, states.end(), std::back_inserter(finished));
    states.erase(keep, states.end());
    ++holdCompact;
    finished.clear();
    --holdCompact;
    CompactIfIdle();
}

void RoutineScheduler::Clear() {
    for (auto& state : states) {
        state->finished = true;
        state->stopped = true;
    }
    auto dropped = std::move(states);
    states.clear();
    ++holdCompact;
    dropped.clear();
    --holdCompact;
}

}  // namespace engine
