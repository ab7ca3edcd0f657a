#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class Scene;
class Transform;
class UiTransform;

// A scene object: a name, a layer, an active flag, a transform and components.
// The engine owns every SceneObject; everyone else holds a Handle.
class SceneObject : public Trackable {
public:
    std::string name;
    int layer = 0;

    // ---- Creation ----------------------------------------------------------
    // A new object in the active scene, optionally under a parent (local values
    // kept as given: identity).
    static SceneObject* Create(std::string name, Transform* parent = nullptr);
    // The same with a UiTransform, for user-interface elements.
    static SceneObject* CreateUI(std::string name, Transform* parent = nullptr);

    ~SceneObject() override;

    // ---- Activation --------------------------------------------------------
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    // ---- Transform ---------------------------------------------------------
    Transform& GetTransform() const { return *transform; }
    UiTransform* GetUiTransform() const;
    Scene* GetScene() const;

    // ---- Components --------------------------------------------------------
    // Adds a component; on an active object it is created and enabled at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Searches this object then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Searches this object then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // ---- Hierarchy shortcuts (the Transform holds the links) ---------------
    SceneObject* ParentObject() const;
    int ChildCount() const;
    SceneObject* ChildObject(int index) const;

    bool IsDestroyRequested() const { return destroyRequested; }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend class Scene;

    static constexpr size_t kNoSlot = SIZE_MAX;

    SceneObject(std::string name, bool rect);
    void AttachComponent(Component* component, bool updates, bool afterUpdates);
    // Brings this branch in line with its place in the hierarchy: creates and
    // enables, or disables, its components.
    void RefreshHierarchyActivation();
    // After the transform's parent changed; `formerScene` is the scene the
    // object belonged to before.
    void OnParentChanged(Scene* formerScene);
    int RootSiblingIndex() const;
    void SetRootSiblingIndex(int index);
    SceneObject* RootObject();

    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool building = false;  // true while a template factory fills it in
    bool destroyRequested = false;
    bool dying = false;  // taken into a destruction under way, which no hook can undo
    // The scene that lists it and its place in the list, while it is a root;
    // anything else belongs to its root's scene.
    int sceneId = -1;
    size_t rootSlot = kNoSlot;
};

namespace detail {
// True when T (or a class between it and Component) defines the hook, so that
// components without an OnUpdate cost nothing per frame.
template <class T>
constexpr bool OverridesOnUpdate = !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
template <class T>
constexpr bool OverridesOnAfterUpdate = !std::is_same_v<decltype(&T::OnAfterUpdate), void (Component::*)()>;
}  // namespace detail

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto* component = new T(std::forward<Args>(args)...);
    AttachComponent(component, detail::OverridesOnUpdate<T>, detail::OverridesOnAfterUpdate<T>);
    return *component;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components) {
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : components) {
        if (auto* found = dynamic_cast<T*>(component.get())) result.push_back(found);
    }
    return result;
}

}  // namespace engine

template <class T>
T* engine::Component::GetComponent() const {
    return owner->GetComponent<T>();
}

template <class T>
T* engine::SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (auto* found = GetComponent<T>()) return found;
    for (int i = 0, n = ChildCount(); i < n; ++i) {
        if (auto* found = ChildObject(i)->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> engine::SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (!includeInactive && !activeInHierarchy) return result;
    for (auto* found : GetComponents<T>()) result.push_back(found);
    for (int i = 0, n = ChildCount(); i < n; ++i) {
        auto more = ChildObject(i)->GetComponentsInChildren<T>(includeInactive);
        result.insert(result.end(), more.begin(), more.end());
    }
    return result;
}

template <class T>
T* engine::SceneObject::GetComponentInParent() const {
    for (const SceneObject* object = this; object; object = object->ParentObject()) {
        if (auto* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

// Most users of an object want its transform too.
#include "engine/core/Transform.h"
