#include "framework/DispatcherHelper.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Objects.h"
#include "engine/services/IThreadPool.h"

namespace Veltrasko {

namespace {
constexpr std::size_t kInitialCapacity = 8;

std::vector<DispatcherHelper::Action> MakeList() {
    std::vector<DispatcherHelper::Action> list;
    list.reserve(kInitialCapacity);
    return list;
}
}  // namespace

std::mutex DispatcherHelper::mutex;
std::atomic<bool> DispatcherHelper::_queued{false};
std::vector<DispatcherHelper::Action> DispatcherHelper::_backlog = MakeList();
std::vector<DispatcherHelper::Action> DispatcherHelper::_actions = MakeList();

void DispatcherHelper::RunOnMainThread(Action action) {
    if (!action) return;
    std::lock_guard lock(mutex);
    _backlog.push_back(std::move(action));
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
    DropQueued(true);
}

void DispatcherHelper::OnUpdate() {
    if (_instance.Get() != this) return;
    if (!_queued.load(std::memory_order_acquire)) return;
    {
        std::lock_guard lock(mutex);
        std::swap(_backlog, _actions);
        _queued.store(false, std::memory_order_release);
    }
    // By index, moving each action out: an action that shuts the engine down clears the batch.
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        const Action action = std::move(_actions[i]);
        try {
            action();
        } catch (const std::exception& error) {
            engine::Log::Exception(std::string("[DispatcherHelper] An action failed: ") + error.what());
        } catch (...) {
            engine::Log::Exception("[DispatcherHelper] An action failed with an unknown exception.");
        }
    }
    _actions.clear();
}

void DispatcherHelper::OnDestroy() {
    if (_instance.Get() != this) return;
    _instance.Reset();
    DropQueued(false);
}

void DispatcherHelper::DropQueued(bool warn) {
    std::size_t dropped = 0;
    {
        std::lock_guard lock(mutex);
        dropped = _backlog.size();
        _backlog.clear();
        _queued.store(false, std::memory_order_release);
    }
    _actions.clear();
    if (warn && dropped > 0) {
        engine::Log::Warning("[DispatcherHelper] Dropped " + std::to_string(dropped) +
                                  " action(s) queued while no dispatcher existed.");
    }
}

}  // namespace Veltrasko
