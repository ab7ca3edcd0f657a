#include "framework/InvokeOnMainThread.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Objects.h"

namespace Veltrasko {

std::recursive_mutex InvokeOnMainThread::lockObj;
InvokeOnMainThread* InvokeOnMainThread::instance = nullptr;

void InvokeOnMainThread::CreateInstance() {
    if (Instance()) return;
    engine::SceneObject::Create("InvokeOnMainThread")->AddComponent<InvokeOnMainThread>();
}

InvokeOnMainThread* InvokeOnMainThread::Instance() {
    std::lock_guard lock(lockObj);
    return instance;
}

bool InvokeOnMainThread::Action(ObjectAction action, std::any arg) {
    {
        std::lock_guard lock(lockObj);
        if (instance) {
            instance->QueueAction(std::move(action), std::move(arg));
            return true;
        }
    }
    engine::Log::Warning("[InvokeOnMainThread] No dispatcher to queue on; call CreateInstance first.");
    return false;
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

void InvokeOnMainThread::OnCreate() {
    {
        std::lock_guard lock(lockObj);
        if (instance) return;
        instance = this;
    }
    engine::KeepAcrossScenes(&GetSceneObject());
}

void InvokeOnMainThread::OnUpdate() {
    std::lock_guard lock(lockObj);
    if (instance != this) return;
    while (!actions.empty()) {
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

InvokeOnMainThread::~InvokeOnMainThread() { Unregister(); }

void InvokeOnMainThread::Unregister() {
    std::lock_guard lock(lockObj);
    if (instance == this) instance = nullptr;
    actions.clear();
    args.clear();
}

}  // namespace Veltrasko
