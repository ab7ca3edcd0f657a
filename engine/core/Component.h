#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Handle.h"

namespace engine {

class Routine;
class SceneObject;
class Transform;
class UiTransform;
struct RoutineHandle;

// Base of every behaviour attached to a SceneObject. The engine calls the
// lifecycle hooks below; game code overrides the ones it needs.
class Component : public Trackable {
public:
    Component() = default;
    ~Component() override = default;

    // ---- Lifecycle (called by the engine, never by game code) -------------
    // In the order they come: OnCreate once when the object is first active,
    // OnEnable each time the component becomes live, OnStart once before its
    // first OnUpdate, then OnUpdate and OnAfterUpdate every frame, OnDisable
    // when it stops being live and OnDestroy once at the end. OnPause(true)
    // when the application goes to the background, OnPause(false) on return.
    // OnQuit when the engine shuts down, before any object is destroyed.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnAfterUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}

    // ---- Owner -------------------------------------------------------------
    SceneObject& GetSceneObject() const { return *owner; }
    Transform& GetTransform() const;
    UiTransform* GetUiTransform() const;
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
    // component is disabled or destroyed. The routine scheduler keeps them, so
    // these three are defined in engine/routine/ (include engine/routine/Routine.h).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // The class name, for log lines.
    std::string TypeName() const;

private:
    friend class SceneObject;
    friend class Engine;
    friend class RoutineScheduler;

    SceneObject* owner = nullptr;
    int runningRoutines = 0;
    size_t updateSlot = SIZE_MAX;
    size_t afterUpdateSlot = SIZE_MAX;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool startQueued = false;
    bool live = false;  // OnEnable delivered and OnDisable not yet
    bool destroyRequested = false;
    bool destroyDelivered = false;  // OnDestroy has run
};

}  // namespace engine

#include "engine/core/SceneObject.h"
