#include "framework/pooling/ObjectPool.h"

#include <algorithm>
#include <utility>

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/Logger.h"
#include "framework/animation/UIAnimation.h"
#include "framework/pooling/PoolObject.h"

namespace Veltrasko {

// ---- Construction -----------------------------------------------------------------

ObjectPool::ObjectPool(engine::Template objectTemplate, int initialSize, engine::Transform* parent,
                       PoolBehaviour poolBehaviour)
    : objectTemplate(std::move(objectTemplate)), parent(parent), poolBehaviour(poolBehaviour) {
    // The first failure ends the filling, so a template that makes nothing logs one error instead
    // of initialSize of them. Zero or less makes no copies; they then come on demand.
    for (int i = 0; i < initialSize; ++i) {
        if (!CreateCopy()) break;
    }
}

ObjectPool::~ObjectPool() {
    // The copies stay alive here. Clearing their back pointer makes a later return end in a
    // warning instead of a call into a dead pool.
    for (const auto& copy : poolObjects) {
        if (PoolObject* poolObject = copy.Get(); poolObject && poolObject->pool == this) poolObject->pool = nullptr;
    }
}

engine::Transform* ObjectPool::CreatePoolContainer(engine::Transform* containerParent, const std::string& name) {
    engine::SceneObject* container = engine::SceneObject::Create(name, containerParent);
    container->SetActive(false);
    return &container->GetTransform();
}

// The new copy comes back parked and already in the list; GetObject shows it afterwards like a
// reused one.
PoolObject* ObjectPool::CreateCopy() {
    engine::SceneObject* object = engine::Instantiate(objectTemplate, parent.Get());
    if (!object) {
        Logger::LogError("ObjectPool", "CreateObject: the template '" + objectTemplate.Name() + "' made no object.");
        return nullptr;
    }
    auto& poolObject = object->AddComponent<PoolObject>();
    poolObject.pool = this;
    // The group has to be stored before Park runs, because Park hides an Opacity copy through it.
    // A group already on the template's root is reused.
    if (poolBehaviour == PoolBehaviour::Opacity) {
        engine::CanvasGroup* group = object->GetComponent<engine::CanvasGroup>();
        poolObject.canvasGroup = group ? group : &object->AddComponent<engine::CanvasGroup>();
    }
    poolObjects.emplace_back(&poolObject);
    Park(poolObject);
    return &poolObject;
}

// ---- Taking -------------------------------------------------------------------------

engine::SceneObject* ObjectPool::GetObject() {
    bool instantiated = false;
    return GetObject(nullptr, instantiated);
}

engine::SceneObject* ObjectPool::GetObject(bool& instantiated) { return GetObject(nullptr, instantiated); }

engine::SceneObject* ObjectPool::GetObject(engine::Transform* newParent) {
    bool instantiated = false;
    return GetObject(newParent, instantiated);
}

engine::SceneObject* ObjectPool::GetObject(engine::Transform* newParent, bool& instantiated) {
    // The search below dereferences the handles without checking them, so the empty ones must go
    // first.
    DropDestroyedCopies();
    instantiated = false;
    PoolObject* taken = nullptr;
    // The scan follows creation order: with A taken and B and C parked, B is handed out. Its cost
    // grows with the number of copies in use ahead of the first parked one.
    for (const auto& copy : poolObjects) {
        if (copy->isInPool) {
            taken = copy.Get();
            break;
        }
    }
    if (!taken) {
        taken = CreateCopy();
        if (!taken) return nullptr;
        instantiated = true;
    }

    engine::SceneObject& object = taken->GetSceneObject();
    // Without a newParent the copy stays where parking left it, so under an inactive container it
    // remains unseen even once activated.
    if (newParent) object.GetTransform().SetParent(newParent, false);
    if (poolBehaviour == PoolBehaviour::Activation) {
        object.SetActive(true);
    } else if (engine::CanvasGroup* group = taken->canvasGroup.Get()) {
        group->alpha = 1.0f;
        group->interactable = true;
        group->blocksPointers = true;
    }
    taken->isInPool = false;
    return &object;
}

// By the time the component is found missing, the copy is already shown and marked as taken.
// Parking it again keeps it available; otherwise each failed request would use up one more copy.
void ObjectPool::RefuseUntyped(engine::SceneObject& object) {
    Logger::LogWarning("ObjectPool", "GetObject: " + object.name + " lacks the component asked for; it goes back.");
    ReturnObjectToPool(object);
}

// ---- Returning ------------------------------------------------------------------------

void ObjectPool::ReturnObjectToPool(engine::SceneObject& object) {
    PoolObject* poolObject = object.GetComponent<PoolObject>();
    if (!poolObject || !poolObject->pool) {
        Logger::LogWarning("ObjectPool", "ReturnToPool: " + object.name + " does not belong to any pool.");
        return;
    }
    poolObject->pool->Park(*poolObject);
}

void ObjectPool::ReturnObjectToPool(PoolObject& poolObject) {
    if (poolObject.pool == this) {
        Park(poolObject);
    } else if (poolObject.pool) {
        poolObject.pool->Park(poolObject);
    } else {
        // Parked here it would be hidden for good, since this pool never hands out
        // what it did not make; left as it is, it stays the caller's to destroy.
        Logger::LogWarning("ObjectPool",
                           "ReturnToPool: " + poolObject.GetSceneObject().name + " does not belong to any pool.");
    }
}

void ObjectPool::ReturnAllObjectsToPool() {
    // Copies with a pending destroy leave the list here, so they are not parked again during their
    // last frame.
    DropDestroyedCopies();
    // Parking may run callbacks, so walk a snapshot.
    const std::vector<engine::Handle<PoolObject>> copies = poolObjects;
    for (const auto& copy : copies) {
        // The handle is checked again because a callback from an earlier Park may have destroyed
        // this copy.
        if (PoolObject* poolObject = copy.Get()) Park(*poolObject);
    }
}

void ObjectPool::DestroyAllObjects() {
    for (const auto& copy : poolObjects) {
        if (PoolObject* poolObject = copy.Get()) {
            // Destruction waits for the frame's end, so the copy is detached first: a return in
            // between only warns. The pool itself stays usable, and the next GetObject makes a
            // fresh copy.
            poolObject->pool = nullptr;
            engine::Destroy(&poolObject->GetSceneObject());
        }
    }
    poolObjects.clear();
}

void ObjectPool::Park(PoolObject& poolObject) {
    engine::SceneObject& object = poolObject.GetSceneObject();
    // A fade still running would otherwise keep writing to the parked copy.
    UIAnimation::DestroyAllAnimations(object);
    // If the parent is gone, the copy is hidden wherever it currently hangs.
    if (engine::Transform* container = parent.Get()) object.GetTransform().SetParent(container, false);
    if (poolBehaviour == PoolBehaviour::Activation) {
        object.SetActive(false);
    } else if (engine::CanvasGroup* group = poolObject.canvasGroup.Get()) {
        group->alpha = 0.0f;
        group->interactable = false;
        group->blocksPointers = false;
    }
    poolObject.isInPool = true;
}

void ObjectPool::DropDestroyedCopies() {
    // An empty handle means the copy no longer exists; a requested destroy means it still does for
    // now, so its back pointer can and must be cleared.
    std::erase_if(poolObjects, [](const engine::Handle<PoolObject>& copy) {
        if (!copy) return true;
        if (!copy->GetSceneObject().IsDestroyRequested()) return false;
        copy->pool = nullptr;  // it may outlive the pool until the frame's end
        return true;
    });
}

}  // namespace Veltrasko
