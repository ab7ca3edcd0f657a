#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Veltrasko {

// Carries callbacks without arguments from any thread onto the main thread, once per frame, and
// hands work to the engine's thread pool. All state is static; the registered dispatcher
// component drains it.
//
// Producers append to a backlog under the lock; the drain swaps the backlog out under the lock and
// runs the batch without it, so producers never wait for actions to run and an action queued
// during a drain runs in the next frame. Nothing queued is lost while its engine runs: the backlog
// outlives the dispatcher, so what is queued before one registers or while none exists runs, in
// order, once the next one drains. Only actions of an engine that has ended are dropped, with a
// warning, since what they would touch is gone.
class DispatcherHelper final : public engine::Component {
public:
    using Action = std::function<void()>;
    using StateAction = std::function<void(std::any)>;

    // ---- Queueing (any thread) ---------------------------------------------
    // Queues the action for the dispatcher's next drain; an empty action is ignored.
    static void RunOnMainThread(Action action);
    // Runs the action (with `state`) on a thread of the current engine's pool.
    static void RunAsync(Action action);
    static void RunAsync(StateAction action, std::any state);

    // ---- Dispatcher (main thread) ------------------------------------------
    // Creates the object "DispatcherHelper" with the dispatcher, kept across scene loads, unless
    // one is registered.
    static void Initialize();
    // True while a registered dispatcher is alive.
    static bool Exists() { return _instance.Get() != nullptr; }

    // ---- Lifecycle ---------------------------------------------------------
    // The first dispatcher to wake registers itself and survives scene loads; later ones stay idle.
    void OnCreate() override;
    // Runs the batch queued before this frame's swap, in order; a throwing action is logged as an
    // exception and the rest of the batch still runs.
    void OnUpdate() override;
    // Unregisters; whatever is queued waits for the next dispatcher.
    void OnDestroy() override;

private:
    struct Queued {
        Action action;
        uint64_t engineId = 0;  // the engine it was queued in
    };

    static inline engine::Handle<DispatcherHelper> _instance;  // main thread only
    static std::mutex mutex;                                   // guards _backlog, _queued and the swap
    static std::atomic<bool> _queued;
    static std::vector<Queued> _backlog;
    static std::vector<Queued> _actions;  // main thread only, between swaps
};

}  // namespace Veltrasko
