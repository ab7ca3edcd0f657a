#include "engine/core/Component.h"


#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/core/UiTransform.h"
#include "engine/core/TypeName.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Transform& Component::GetTransform() const { return owner->GetTransform(); }

UiTransform* Component::GetUiTransform() const { return owner->GetUiTransform(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (!owner || !owner->ActiveInHierarchy()) return;
    Engine& engine = Engine::Current();
    if (value) {
        if (!destroyRequested) engine.Enable(*this);
    } else {
        engine.Disable(*this);
    }
}

bool Component::IsActiveAndEnabled() const { return enabled && owner && owner->ActiveInHierarchy(); }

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
    Engine& engine = Engine::Current();
    Engine::CallScope scope(engine);
    return engine.Routines().Add(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Current().Routines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Current().Routines().StopAll(*this); }

std::string Component::TypeName() const { return ShortTypeName(typeid(*this)); }

}  // namespace engine
