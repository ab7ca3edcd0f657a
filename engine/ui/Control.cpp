/*
 * Records which pointers hold a control down and derives its state on demand. A press adds an id,
 * a release or disabling removes it, and interactability is asked afresh on each query.
 */
#include "engine/ui/Control.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

bool Control::IsInteractable() const { return interactable && CanvasGroup::EffectiveInteractable(GetSceneObject()); }

bool Control::IsPressed() const { return !heldBy.empty() && IsActiveAndEnabled() && IsInteractable(); }

ControlState Control::CurrentState() const {
    if (!IsInteractable()) return ControlState::Disabled;
    return IsPressed() ? ControlState::Pressed : ControlState::Normal;
}

void Control::OnPress(PointerEvent& pointer) {
    if (pointer.button != PointerButton::Left) return;
    if (std::find(heldBy.begin(), heldBy.end(), pointer.pointerId) == heldBy.end()) heldBy.push_back(pointer.pointerId);
}

void Control::OnRelease(PointerEvent& pointer) {
    // A release with any button drops the id, and an id not held changes nothing.
    heldBy.erase(std::remove(heldBy.begin(), heldBy.end(), pointer.pointerId), heldBy.end());
}

void Control::OnDisable() { heldBy.clear(); }

}  // namespace engine
