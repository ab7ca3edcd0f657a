/*
 * Derives a control's pressed, normal or disabled state on demand from the pointers holding it and
 * whether it is interactable. Left presses add an id to heldBy, and releases and disabling take
 * ids out again.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::EffectiveInteractable(GetGameObject()); }

bool Selectable::IsPressed() const { return !heldBy.empty() && IsActiveAndEnabled() && IsInteractable(); }

SelectionState Selectable::CurrentState() const {
    // Disabled wins over a held pointer.
    if (!IsInteractable()) return SelectionState::Disabled;
    return IsPressed() ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (std::find(heldBy.begin(), heldBy.end(), eventData.pointerId) == heldBy.end()) heldBy.push_back(eventData.pointerId);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // Any button's release drops the id; one that was never held changes nothing.
    heldBy.erase(std::remove(heldBy.begin(), heldBy.end(), eventData.pointerId), heldBy.end());
}

void Selectable::OnDisable() { heldBy.clear(); }

}  // namespace engine
