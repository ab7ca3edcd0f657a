#include "framework/DispatcherHelper.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/services/IThreadPool.h"

namespace Veltrasko {

namespace {
constexpr std::size_t kInitialCapacity = 8;

template <class Entry>
std::vector<Entry> MakeList() {
    std::vector<Entry> list;
    list.reserve(kInitialCapacity);
    return list;
}
}  // namespace

std::mutex DispatcherHelper::mutex;
std::atomic<bool> DispatcherHelper::_queued{false};
std::vector<DispatcherHelper::Queued> DispatcherHelper::_backlog = MakeList<Queued>();
std::vector<DispatcherHelper::Queued> DispatcherHelper::_actions = MakeList<Queued>();

void DispatcherHelper::RunOnMainThread(Action action) {
    if (!action) return;
    // Tags the action with the engine current at queueing time, which the drain compares with its
    // own to recognise leftovers.
    const uint64_t engineId = engine::Engine::CurrentId();
    std::lock_guard lock(mutex);
    _backlog.push_back({std::move(action), engineId});
    _queued.store(true, std::memory_order_release);
}

void DispatcherHelper::RunAsync(Action action) {
    if (!action) return;
    engine::Engine::Current().ThreadPool().Enqueue(std::move(action));
}

void DispatcherHelper::RunAsync(StateAction action, std::any state) {
    if (!action) return;
    engine::Engine::Current().ThreadPool().Enqueue(
        [action = std::move(action), state = std::move(state)]() { action(state); });
}

void DispatcherHelper::Initialize() {
    if (Exists()) return;
    engine::SceneObject::Create("DispatcherHelper")->AddComponent<DispatcherHelper>();
}

void DispatcherHelper::OnCreate() {
    if (Exists()) return;
    _instance = this;
    engine::KeepAcrossScenes(&GetSceneObject());
}

void DispatcherHelper::OnUpdate() {
    if (_instance.Get() != this) return;
    if (!_queued.load(std::memory_order_acquire)) return;
    {
        std::lock_guard lock(mutex);
        std::swap(_backlog, _actions);
        // Cleared under the same lock as the swap. Outside it, the store could wipe the flag of a
        // producer that had just appended, and that action would wait until something else was
        // queued.
        _queued.store(false, std::memory_order_release);
    }
    // Read once before the loop, because an action may shut the engine down while later entries
    // still need the comparison.
    const uint64_t engineId = engine::Engine::Current().Id();
    std::size_t dropped = 0;
    // Only statics from here on: an action that shuts the engine down deletes this component,
    // and the rest of the batch still runs, once each.
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (_actions[i].engineId != engineId) {
            ++dropped;
            continue;
        }
        // Moved into a local so that the action's captures are released at the end of its own
        // iteration, not when the whole batch is cleared.
        const Action action = std::move(_actions[i].action);
        try {
            action();
        } catch (const std::exception& error) {
            engine::Log::Exception(std::string("[DispatcherHelper] An action failed: ") + error.what());
        } catch (...) {
            engine::Log::Exception("[DispatcherHelper] An action failed with an unknown exception.");
        }
    }
    // The batch must be empty before the next swap, or its spent entries would land in the
    // backlog. Clearing keeps the capacity, so the two buffers are reused in turn.
    _actions.clear();
    if (dropped > 0) {
        engine::Log::Warning("[DispatcherHelper] Dropped " + std::to_string(dropped) +
                             " action(s) queued in an engine that has ended.");
    }
}

void DispatcherHelper::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

}  // namespace Veltrasko
