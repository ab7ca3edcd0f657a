#include "engine/core/Component.h"


#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeName.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Transform& Component::GetTransform() const { return owner->GetTransform(); }

RectTransform* Component::GetRectTransform() const { return owner->GetRectTransform(); }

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

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("[Routine] Cannot start a routine on " + TypeName() + " of '" + owner->name +
                          "': it is not active and enabled.");
        return {};
    }
    return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { Engine::Current().Routines().Stop(handle); }

void Component::StopAllCoroutines() { Engine::Current().Routines().StopAll(*this); }

std::string Component::TypeName() const { return ShortTypeName(typeid(*this)); }

}  // namespace engine
