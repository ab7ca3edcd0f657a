#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/UiTransform.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::GetTransform() const { return owner->GetTransform(); }

UiTransform* Component::GetUiTransform() const { return owner->GetUiTransform(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (!owner || !owner->ActiveInHierarchy()) return;
    World& engine = World::Current();
    if (value) {
        if (!destroyRequested) engine.Enable(*this);
    } else {
        engine.Disable(*this);
    }
}

bool Component::IsActiveAndEnabled() const { return enabled && owner && owner->ActiveInHierarchy(); }

std::string Component::TypeName() const { return ShortTypeName(typeid(*this)); }

}  // namespace engine
