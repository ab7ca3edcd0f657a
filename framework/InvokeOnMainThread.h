#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/Component.h"

namespace Veltrasko {

// Carries callbacks with one argument from any thread onto the main thread; the one registered
// dispatcher runs them in queue order during its OnUpdate.
//
// Nothing queued is lost while its engine runs: actions queued before a dispatcher registers, or
// while none exists (between the end of one and the start of the next), wait and go, in order,
// to the next one to register. Only actions of an engine that has ended are dropped, with a
// warning, since what they would touch is gone.
//
// The drain holds the lock while the actions run, so a producer on another thread waits until the
// frame's drain ends. The lock is recursive: an action may queue further actions, which run in the
// same drain after those already queued. An action must therefore never wait for another thread
// that is itself queueing.
class InvokeOnMainThread final : public engine::Component {
public:
    using ObjectAction = std::function<void(std::any)>;

    // ---- Dispatcher (main thread) ------------------------------------------
    // Creates the object "InvokeOnMainThread" with the dispatcher, kept across scene loads,
    // unless one is registered.
    static void CreateInstance();
    // The registered dispatcher, or nullptr.
    static InvokeOnMainThread* Instance();

    // ---- Queueing (any thread) ---------------------------------------------
    // Queues the action with its argument on the registered dispatcher, or, while none is
    // registered, for the next one to register. False when nothing was queued: an empty action,
    // or no engine running (with a warning).
    static bool Action(ObjectAction action, std::any arg);
    // Appends the action and its argument under the lock; an empty action is ignored.
    void QueueAction(ObjectAction action, std::any arg);
    // Actions waiting on this dispatcher.
    std::size_t PendingCount() const;
    // Actions waiting for a dispatcher to register.
    static std::size_t WaitingCount();

    // ---- Lifecycle ---------------------------------------------------------
    // The first dispatcher to wake registers itself, takes over the actions waiting for one and
    // survives scene loads; later ones stay idle.
    void OnCreate() override;
    // Runs every queued action in order; each is taken off the queue before it runs, and a
    // throwing action is logged as an exception without stopping the ones behind it.
    void OnUpdate() override;
    // Unregisters; whatever was still queued goes to the registered dispatcher, or waits for the
    // next one.
    void OnDestroy() override;
    ~InvokeOnMainThread() override;

private:
    struct Waiting {
        ObjectAction action;
        std::any arg;
        uint64_t engineId = 0;  // the engine it was queued in
    };

    void Unregister();

    static std::recursive_mutex lockObj;
    static InvokeOnMainThread* instance;  // guarded by lockObj
    static std::deque<Waiting> waiting;   // guarded by lockObj; queued while no dispatcher was registered

    std::deque<ObjectAction> actions;  // guarded by lockObj
    std::deque<std::any> args;         // args[i] belongs to actions[i]
    uint64_t engineId = 0;             // the engine this dispatcher lives in
};

}  // namespace Veltrasko
