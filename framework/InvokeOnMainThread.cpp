#include "framework/InvokeOnMainThread.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"

namespace Veltrasko {

std::recursive_mutex InvokeOnMainThread::lockObj;
InvokeOnMainThread* InvokeOnMainThread::instance = nullptr;
std::deque<InvokeOnMainThread::Waiting> InvokeOnMainThread::waiting;

void InvokeOnMainThread::CreateInstance() {
    if (Instance()) return;
    // Registration itself happens in OnCreate, which also settles what becomes of a second
    // dispatcher.
    engine::SceneObject::Create("InvokeOnMainThread")->AddComponent<InvokeOnMainThread>();
}

InvokeOnMainThread* InvokeOnMainThread::Instance() {
    std::lock_guard lock(lockObj);
    return instance;
}

bool InvokeOnMainThread::Action(ObjectAction action, std::any arg) {
    if (!action) return false;
    const uint64_t engineId = engine::Engine::CurrentId();
    bool firstToWait = false;
    {
        std::lock_guard lock(lockObj);
        if (instance) {
            // QueueAction locks lockObj again, which works because the mutex is recursive. Holding
            // it since the check keeps the dispatcher from unregistering in between.
            instance->QueueAction(std::move(action), std::move(arg));
            return true;
        }
        if (engineId != 0) {
            // Read before the push, so only the action that starts an empty list warns: of three
            // queued in a row, the second and third are silent.
            firstToWait = waiting.empty();
            waiting.push_back({std::move(action), std::move(arg), engineId});
        }
    }
    if (engineId == 0) {
        engine::Log::Warning("[InvokeOnMainThread] No engine is running; the action is dropped.");
        return false;
    }
    if (firstToWait) {
        engine::Log::Warning(
            "[InvokeOnMainThread] No dispatcher yet; actions wait until one registers (CreateInstance).");
    }
    return true;
}

void InvokeOnMainThread::QueueAction(ObjectAction action, std::any arg) {
    if (!action) return;
    std::lock_guard lock(lockObj);
    actions.push_back(std::move(action));
    args.push_back(std::move(arg));
}

std::size_t InvokeOnMainThread::PendingCount() const {
    std::lock_guard lock(lockObj);
    return actions.size();
}

std::size_t InvokeOnMainThread::WaitingCount() {
    std::lock_guard lock(lockObj);
    return waiting.size();
}

void InvokeOnMainThread::OnCreate() {
    std::size_t dropped = 0;
    {
        std::lock_guard lock(lockObj);
        // A later dispatcher leaves here with engineId still 0, which Unregister allows for.
        if (instance) return;
        instance = this;
        engineId = engine::Engine::Current().Id();
        // What waited was queued before anything queued on this dispatcher from now on.
        std::deque<ObjectAction> taken;
        std::deque<std::any> takenArgs;
        for (Waiting& entry : waiting) {
            // With entries from engines 1, 2 and 2 and a dispatcher in engine 2, the first is
            // dropped and the other two keep their order.
            if (entry.engineId != engineId) {
                ++dropped;
                continue;
            }
            taken.push_back(std::move(entry.action));
            takenArgs.push_back(std::move(entry.arg));
        }
        waiting.clear();
        taken.insert(taken.end(), std::make_move_iterator(actions.begin()), std::make_move_iterator(actions.end()));
        takenArgs.insert(takenArgs.end(), std::make_move_iterator(args.begin()), std::make_move_iterator(args.end()));
        actions = std::move(taken);
        args = std::move(takenArgs);
    }
    engine::KeepAcrossScenes(&GetSceneObject());
    if (dropped > 0) {
        engine::Log::Warning("[InvokeOnMainThread] Dropped " + std::to_string(dropped) +
                             " action(s) queued in an engine that has ended.");
    }
}

void InvokeOnMainThread::OnUpdate() {
    std::lock_guard lock(lockObj);
    // `instance` is checked before every action: one that shuts the engine down unregisters this
    // dispatcher, which hands the rest of its queue on.
    while (instance == this && !actions.empty()) {
        // Taken off both queues before the call, because the action may queue more or trigger
        // Unregister, which would otherwise hand on the action already running.
        ObjectAction action = std::move(actions.front());
        std::any arg = std::move(args.front());
        actions.pop_front();
        args.pop_front();
        try {
            action(std::move(arg));
        } catch (const std::exception& error) {
            engine::Log::Exception(std::string("[InvokeOnMainThread] An action failed: ") + error.what());
        } catch (...) {
            engine::Log::Exception("[InvokeOnMainThread] An action failed with an unknown exception.");
        }
    }
}

void InvokeOnMainThread::OnDestroy() { Unregister(); }

// Covers destruction without OnDestroy; after it, a second call finds nothing left to do.
InvokeOnMainThread::~InvokeOnMainThread() { Unregister(); }

void InvokeOnMainThread::Unregister() {
    std::lock_guard lock(lockObj);
    // Cleared before the loop, so leftovers are never queued back onto this object. An idle
    // dispatcher leaves the registered one in place.
    if (instance == this) instance = nullptr;
    if (actions.empty()) return;
    // A dispatcher that never registered has no engine id of its own, so its leftovers are stamped
    // with the current engine's.
    const uint64_t owner = engineId != 0 ? engineId : engine::Engine::CurrentId();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (instance) {
            instance->QueueAction(std::move(actions[i]), std::move(args[i]));
        } else {
            waiting.push_back({std::move(actions[i]), std::move(args[i]), owner});
        }
    }
    actions.clear();
    args.clear();
}

}  // namespace Veltrasko
