#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/core/UiTransform.h"
#include "engine/core/World.h"

namespace engine {

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateSceneObject(std::move(name), parent, false);
}

SceneObject* SceneObject::CreateUI(std::string name, Transform* parent) {
    return World::Current().CreateSceneObject(std::move(name), parent, true);
}

SceneObject::SceneObject(std::string name, bool rect) : name(std::move(name)) {
    Transform* t = rect ? new UiTransform() : new Transform();
    t->owner = this;
    components.emplace_back(t);
    transform = t;
}

SceneObject::~SceneObject() {
    // Components go in reverse order so the transform, which others may read
    // in their destructors, goes last.
    while (!components.empty()) components.pop_back();
}

UiTransform* SceneObject::GetUiTransform() const { return dynamic_cast<UiTransform*>(transform); }

Scene* SceneObject::GetScene() const {
    const SceneObject* root = this;
    while (root->ParentObject()) root = root->ParentObject();
    if (root->rootSlot == kNoSlot) return nullptr;
    return World::Current().Scenes().FindScene(root->sceneId);
}

SceneObject* SceneObject::ParentObject() const {
    Transform* parent = transform->Parent();
    return parent ? &parent->GetSceneObject() : nullptr;
}

int SceneObject::ChildCount() const { return transform->ChildCount(); }

SceneObject* SceneObject::ChildObject(int index) const {
    Transform* child = transform->GetChild(index);
    return child ? &child->GetSceneObject() : nullptr;
}

SceneObject* SceneObject::RootObject() {
    SceneObject* root = this;
    while (root->ParentObject()) root = root->ParentObject();
    return root;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    RefreshHierarchyActivation();
}

void SceneObject::AttachComponent(Component* component, bool updates, bool afterUpdates) {
    component->owner = this;
    components.emplace_back(component);
    World& engine = World::Current();
    engine.Register(*component, updates, afterUpdates);
    if (activeInHierarchy) {
        engine.DeliverOnCreate(*component);
        if (activeInHierarchy && component->enabled && !component->destroyRequested) engine.Enable(*component);
    }
}

void SceneObject::RefreshHierarchyActivation() {
    const SceneObject* parent = ParentObject();
    const bool shouldBeActive =
        activeSelf && !building && !destroyRequested && (parent ? parent->activeInHierarchy : true);
    if (shouldBeActive == activeInHierarchy) return;
    activeInHierarchy = shouldBeActive;
    World& engine = World::Current();

    // Hooks may change the hierarchy; stop as soon as this object's state
    // flips again, because that change already ran its own refresh.
    for (size_t i = 0; i < components.size() && activeInHierarchy == shouldBeActive; ++i) {
        Component& component = *components[i];
        if (i == 0) continue;  // the transform has no lifecycle
        if (shouldBeActive) {
            engine.DeliverOnCreate(component);
            if (activeInHierarchy && component.enabled && !component.destroyRequested) engine.Enable(component);
        } else {
            engine.Disable(component);
        }
    }
    // Copy: hooks may reparent children while we walk them.
    const std::vector<Transform*> children = transform->Children();
    for (Transform* child : children) {
        if (activeInHierarchy != shouldBeActive) break;
        if (child->Parent() == transform) child->GetSceneObject().RefreshHierarchyActivation();
    }
}

void SceneObject::OnParentChanged(Scene* formerScene) {
    SceneManager& scenes = World::Current().Scenes();
    if (transform->Parent()) {
        // No longer a root: it belongs to its new parent's scene through its root.
        if (rootSlot != kNoSlot) {
            if (Scene* scene = scenes.FindScene(sceneId)) scene->RemoveRoot(*this);
        }
    } else if (rootSlot == kNoSlot) {
        // Leaving a parent never moves an object between scenes: it becomes a
        // root of the scene it was in (a child of a kept root stays kept).
        Scene* scene = formerScene ? formerScene : &scenes.GetActiveScene();
        scene->AddRoot(*this);
    }
    RefreshHierarchyActivation();
}

int SceneObject::RootSiblingIndex() const {
    Scene* scene = World::Current().Scenes().FindScene(sceneId);
    return scene ? scene->IndexOf(*this) : 0;
}

void SceneObject::SetRootSiblingIndex(int index) {
    if (Scene* scene = World::Current().Scenes().FindScene(sceneId)) scene->MoveRoot(*this, index);
}

}  // namespace engine
