/*
 * Filters taps by pointer button and by active, interactable state before invoking onClick.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEvent.h"

namespace engine {

void Button::OnTap(PointerEvent& pointer) {
    if (pointer.button != PointerButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
