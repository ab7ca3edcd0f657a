#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Veltrasko {

class PoolObject;

// Copies of one template kept for reuse instead of being made and destroyed each time.
// Parked copies sit under `parent`, hidden by deactivation or by their canvas group's opacity;
// taken ones are shown again. Copies destroyed elsewhere are dropped from the pool. The pool is
// neither copied nor moved, since every copy points back at it.
class ObjectPool {
public:
    // Activation hides parked copies by deactivating them; Opacity by their canvas group
    // (alpha 0, not interactable, letting pointers through) while they stay active.
    enum class PoolBehaviour { Activation, Opacity };

    // ---- Settings and contents ---------------------------------------------
    engine::Template objectTemplate;
    // Every copy ever made that still exists, in creation order.
    std::vector<engine::Handle<PoolObject>> poolObjects;
    // Where parked copies wait.
    engine::Handle<engine::Transform> parent;
    PoolBehaviour poolBehaviour = PoolBehaviour::Activation;

    // ---- Construction ------------------------------------------------------
    // Makes initialSize parked copies at once.
    ObjectPool(engine::Template objectTemplate, int initialSize, engine::Transform* parent,
               PoolBehaviour poolBehaviour);
    // Copies that outlive the pool stop pointing at it.
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A new inactive object under containerParent, so copies parked in it are never visible.
    static engine::Transform* CreatePoolContainer(engine::Transform* containerParent, const std::string& name);

    // ---- Taking ------------------------------------------------------------
    // The first parked copy, or a new one (instantiated = true), shown; with a parent it is moved
    // under it keeping its local values. Null (logged) when no copy can be made.
    engine::SceneObject* GetObject();
    engine::SceneObject* GetObject(bool& instantiated);
    engine::SceneObject* GetObject(engine::Transform* parent);
    engine::SceneObject* GetObject(engine::Transform* parent, bool& instantiated);
    // The same, as the copy's component T; a copy without one goes straight back (warning, null).
    template <class T>
    T* GetObject();
    template <class T>
    T* GetObject(bool& instantiated);
    template <class T>
    T* GetObject(engine::Transform* parent);
    template <class T>
    T* GetObject(engine::Transform* parent, bool& instantiated);

    // ---- Returning ---------------------------------------------------------
    // Parks the object in its pool; one without a PoolObject (or whose pool is gone) is only warned about.
    static void ReturnObjectToPool(engine::SceneObject& object);
    // Parks the copy in its own pool, whichever pool it is returned through: its UI animations
    // are removed first, then it moves under its pool's `parent` keeping its local values and is
    // hidden. Parking a parked copy again is harmless; a copy whose pool is gone is only warned about.
    void ReturnObjectToPool(PoolObject& poolObject);
    void ReturnAllObjectsToPool();
    // Destroys every copy (at the frame's end) and forgets them.
    void DestroyAllObjects();

private:
    PoolObject* CreateCopy();
    void Park(PoolObject& poolObject);
    void DropDestroyedCopies();
    // Warns and parks a copy that lacks the component a typed GetObject asked for.
    void RefuseUntyped(engine::SceneObject& object);
    template <class T>
    T* Typed(engine::SceneObject* object);
};

template <class T>
T* ObjectPool::Typed(engine::SceneObject* object) {
    if (!object) return nullptr;
    if (T* component = object->GetComponent<T>()) return component;
    RefuseUntyped(*object);
    return nullptr;
}

template <class T>
T* ObjectPool::GetObject() {
    return Typed<T>(GetObject());
}

template <class T>
T* ObjectPool::GetObject(bool& instantiated) {
    return Typed<T>(GetObject(instantiated));
}

template <class T>
T* ObjectPool::GetObject(engine::Transform* newParent) {
    return Typed<T>(GetObject(newParent));
}

template <class T>
T* ObjectPool::GetObject(engine::Transform* newParent, bool& instantiated) {
    return Typed<T>(GetObject(newParent, instantiated));
}

}  // namespace Veltrasko
