#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Component;
class ILog;
class IRandom;
class LayerRegistry;
class Scene;
class SceneManager;
class Template;
class Transform;

// The world scene objects live in, as the core sees it: it owns every SceneObject, runs the
// hooks of their components and holds the scenes, layers, log and random numbers. The Engine
// (engine/runtime/) is the one implementation; the core's facades (Log, Random, Layers,
// Instantiate, Destroy, FindFirst, ...) reach the current one through World::Current(), so
// nothing in the core includes the engine.
class World {
public:
    static World& Current() { return CurrentInstance<World>::Get(); }
    static bool HasCurrent() { return CurrentInstance<World>::Find() != nullptr; }

    // ---- Objects -----------------------------------------------------------
    virtual SceneObject* CreateSceneObject(std::string name, Transform* parent, bool rect) = 0;
    virtual SceneObject* Instantiate(const Template& objectTemplate, Transform* parent) = 0;
    virtual void Destroy(SceneObject* object) = 0;
    virtual void Destroy(Component* component) = 0;
    virtual void KeepAcrossScenes(SceneObject* object) = 0;
    // Every object alive, in creation order.
    virtual const std::vector<std::unique_ptr<SceneObject>>& Objects() const = 0;
    // The first component of type T on an active object, in creation order.
    template <class T>
    T* FindFirst() const;
    template <class T>
    std::vector<T*> FindAll() const;

    virtual SceneManager& Scenes() = 0;
    virtual LayerRegistry& Layers() = 0;
    virtual ILog& Log() = 0;
    virtual IRandom& Random() = 0;
    // A second stream, for looks only (particles), seeded from the same seed through EffectsSeed.
    virtual IRandom& EffectsRandom() = 0;
    static uint64_t EffectsSeed(uint64_t seed) { return seed ^ 0x9E3779B97F4A7C15ull; }

    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // Pixels up from the screen's bottom edge that something drawn over the game covers (a banner
    // advertisement, see ScreenBottomCover); what must stay visible keeps above it. 0 when
    // nothing covers it; a negative or NaN height reads as 0.
    float CoveredBottom() const { return coveredBottom; }
    void SetCoveredBottom(float pixels) { coveredBottom = pixels > 0.0f ? pixels : 0.0f; }

private:
    float coveredBottom = 0.0f;

protected:
    World() = default;
    virtual ~World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    friend class SceneObject;
    friend class Component;
    friend class SceneManager;

    // ---- Called by SceneObject, Component and SceneManager -----------------
    virtual void Register(Component& component, bool updates, bool afterUpdates) = 0;
    virtual void Enable(Component& component) = 0;
    virtual void Disable(Component& component) = 0;
    virtual void DeliverOnCreate(Component& component) = 0;
    // Destroys every object of the scene, and whatever their hooks make in it
    // meanwhile; false when hooks kept making objects for too many rounds.
    virtual bool UnloadSceneObjects(Scene& scene) = 0;

    // Marks code that runs game code (a frame, a hook, a template's factory, a routine's first
    // steps): a Shutdown asked for inside it waits for a safe point.
    struct CallScope {
        explicit CallScope(World& world) : world(world) { ++world.callDepth; }
        ~CallScope() { --world.callDepth; }
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;
        World& world;
    };
    int callDepth = 0;
};

template <class T>
T* World::FindFirst() const {
    for (const auto& object : Objects()) {
        if (!object->ActiveInHierarchy() || !object->IsAlive()) continue;
        if (auto* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindAll() const {
    std::vector<T*> result;
    for (const auto& object : Objects()) {
        if (!object->ActiveInHierarchy() || !object->IsAlive()) continue;
        for (auto* found : object->GetComponents<T>()) result.push_back(found);
    }
    return result;
}

}  // namespace engine
