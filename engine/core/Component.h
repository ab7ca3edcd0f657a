#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class RectTransform;

// Base of every behaviour attached to a GameObject. The engine calls the
// lifecycle hooks below; game code overrides the ones it needs.
class Component : public Trackable {
public:
    Component() = default;
    ~Component() override = default;

    // ---- Lifecycle (called by the engine, never by game code) -------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // ---- Owner -------------------------------------------------------------
    GameObject& GetGameObject() const { return *owner; }
    Transform& GetTransform() const;
    RectTransform* GetRectTransform() const;
    template <class T>
    T* GetComponent() const;

    // ---- Enabled state -----------------------------------------------------
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsDestroyRequested() const { return destroyRequested; }

    // ---- Timed routines ----------------------------------------------------
    // Runs the routine at once up to its first wait; it stops when this
    // component is disabled or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // The class name, for log lines.
    std::string TypeName() const;

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;

    GameObject* owner = nullptr;
    int runningRoutines = 0;
    size_t updateSlot = SIZE_MAX;
    size_t lateUpdateSlot = SIZE_MAX;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool startQueued = false;
    bool live = false;  // OnEnable delivered and OnDisable not yet
    bool destroyRequested = false;
    bool destroyDelivered = false;  // OnDestroy has run
};

}  // namespace engine

#include "engine/core/GameObject.h"
