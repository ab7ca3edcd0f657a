#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

// The scene-object calls game code makes, as free functions of the engine.
namespace engine {

// Runs the template's factory under `parent` (keeping the template's local values)
// and activates the new tree. Returns null for an empty template.
SceneObject* Instantiate(const Template& objectTemplate, Transform* parent = nullptr);

// The same, returning the root's component of type T (null when it has none).
template <class T>
T* Instantiate(const Template& objectTemplate, Transform* parent = nullptr) {
    SceneObject* root = Instantiate(objectTemplate, parent);
    return root ? root->GetComponent<T>() : nullptr;
}

// Destruction is requested now and happens at the end of the frame.
inline void Destroy(SceneObject* object) { World::Current().Destroy(object); }
inline void Destroy(Component* component) { World::Current().Destroy(component); }

// Keeps the object's root alive when another scene is loaded.
inline void KeepAcrossScenes(SceneObject* object) { World::Current().KeepAcrossScenes(object); }

template <class T>
T* FindFirst() {
    return World::Current().FindFirst<T>();
}

template <class T>
std::vector<T*> FindAll() {
    return World::Current().FindAll<T>();
}

}  // namespace engine
