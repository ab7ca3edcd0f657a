// A component's timed routines, kept by the current engine's routine scheduler. They are
// Component members, defined here beside the scheduler so that engine/core never includes
// engine/routine.
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

RoutineHandle Component::StartRoutine(Routine routine) {
    // Routines stop at OnDisable, so only a component between OnEnable and
    // OnDisable takes one (not one that is still being created, or waiting for
    // its destruction without having been enabled).
    if (!live) {
        Log::Warning("[Routine] Cannot start a routine on " + TypeName() + " of '" + owner->name +
                     "': it is not active and enabled.");
        return {};
    }
    // The routine runs up to its first wait right here, inside this component.
    World::CallScope scope(World::Current());
    return CurrentInstance<RoutineScheduler>::Get().Add(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { CurrentInstance<RoutineScheduler>::Get().Stop(handle); }

void Component::StopAllRoutines() { CurrentInstance<RoutineScheduler>::Get().StopAll(*this); }

}  // namespace engine
