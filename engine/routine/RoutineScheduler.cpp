#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Engine.h"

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

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(HandleType finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation) {
        if (promise.state) promise.state->leaf = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(HandleType parent) noexcept {
    promise_type& childPromise = child.promise();
    childPromise.state = parent.promise().state;
    childPromise.continuation = parent;
    if (childPromise.state) childPromise.state->leaf = child;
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
    Engine::Current().Routines().Suspend(*state, instruction, waiting);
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
    return id != 0 && Engine::HasCurrent() && Engine::Current().Routines().IsRunning(*this);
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
    state->root.Handle().promise().state = state.get();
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

void RoutineScheduler::Suspend(RoutineState& state, const WaitInstruction& instruction,
                               std::coroutine_handle<> leaf) {
    state.leaf = leaf;
    state.wait = instruction;
    const int64_t frame = time.frameCount;
    switch (instruction.kind) {
        case WaitInstruction::Kind::Seconds:
            state.wakeTime = time.time + instruction.seconds;
            state.readyFrame = frame + 1;
            break;
        case WaitInstruction::Kind::RealtimeSeconds:
            state.wakeTime = time.unscaledTime + instruction.seconds;
            state.readyFrame = frame + 1;
            break;
        case WaitInstruction::Kind::Until:
            // Checked at the next routine point after this one.
            state.readyFrame = (ticking && tickingPhase == RoutinePhase::AfterUpdate) ? frame + 1 : frame;
            break;
        case WaitInstruction::Kind::NextFrame:
            state.readyFrame = frame + 1;
            break;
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
        case Kind::Seconds:
            return phase == RoutinePhase::AfterUpdate && time.time + kTimeSlack >= state.wakeTime;
        case Kind::RealtimeSeconds:
            return phase == RoutinePhase::AfterUpdate && time.unscaledTime + kTimeSlack >= state.wakeTime;
        case Kind::NextFrame:
            return phase == RoutinePhase::AfterUpdate;
        case Kind::EndOfFrame:
            return phase == RoutinePhase::EndOfFrame;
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
    if (state.stopped || state.root.Done()) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.finished) return;
    state.finished = true;
    state.stopped = true;
    if (Component* owner = state.owner.Get()) --owner->runningRoutines;
    needsCompact = true;
    if (!ticking) Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& state : states) {
        if (state->id == handle.id) {
            state->stopped = true;
            // A routine that stops itself ends when it next waits.
            if (!state->running) Finish(*state);
            return;
        }
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (owner.runningRoutines == 0) return;
    for (size_t i = 0; i < states.size(); ++i) {
        RoutineState& state = *states[i];
        if (state.ownerKey == &owner && !state.finished) {
            state.stopped = true;
            if (!state.running) Finish(state);
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& state : states) {
        if (state->id == handle.id) return !state->finished && !state->stopped;
    }
    return false;
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(states.begin(), states.end(), [](const auto& s) { return !s->finished; }));
}

void RoutineScheduler::Tick(RoutinePhase phase) {
    const bool outer = !ticking;
    const RoutinePhase previousPhase = tickingPhase;
    ticking = true;
    tickingPhase = phase;
    const size_t count = states.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState* state = states[i].get();
        if (IsReady(*state, phase)) Resume(*state);
    }
    tickingPhase = previousPhase;
    if (outer) {
        ticking = false;
        if (needsCompact) Compact();
    }
}

void RoutineScheduler::Compact() {
    needsCompact = false;
    // Frames are destroyed only after the list is settled, so a local's
    // destructor that starts or stops a routine cannot disturb it.
    std::vector<std::unique_ptr<RoutineState>> finished;
    auto keep = std::stable_partition(states.begin(), states.end(), [](const auto& s) { return !s->finished; });
    std::move(keep, states.end(), std::back_inserter(finished));
    states.erase(keep, states.end());
    finished.clear();
}

void RoutineScheduler::Clear() {
    for (auto& state : states) {
        state->finished = true;
        state->stopped = true;
    }
    auto dropped = std::move(states);
    states.clear();
    dropped.clear();
}

}  // namespace engine
