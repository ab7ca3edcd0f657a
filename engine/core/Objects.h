#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

// The scene-object calls game code makes, as free functions of the engine.
namespace engine {

// Runs the prefab's factory under `parent` (keeping the prefab's local values)
// and activates the new tree. Returns null for an empty prefab.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

// The same, returning the root's component of type T (null when it has none).
template <class T>
T* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
    GameObject* root = Instantiate(prefab, parent);
    return root ? root->GetComponent<T>() : nullptr;
}

// Destruction is requested now and happens at the end of the frame.
inline void Destroy(GameObject* object) { Engine::Current().Destroy(object); }
inline void Destroy(Component* component) { Engine::Current().Destroy(component); }

// Keeps the object's root alive when another scene is loaded.
inline void DontDestroyOnLoad(GameObject* object) { Engine::Current().DontDestroyOnLoad(object); }

template <class T>
T* FindObjectOfType() {
    return Engine::Current().FindObjectOfType<T>();
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    return Engine::Current().FindObjectsOfType<T>();
}

}  // namespace engine
