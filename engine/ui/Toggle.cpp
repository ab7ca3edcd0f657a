#include "engine/ui/Toggle.h"

#include "engine/ui/PointerEvent.h"

namespace engine {

void Toggle::SetIsOn(bool value) { Apply(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Apply(value, false); }

void Toggle::Apply(bool value, bool notify) {
    if (value == isOn) {
        // The graphic may have been assigned since; keep it in line anyway.
        ShowState(true);
        return;
    }
    isOn = value;
    ShowState(!notify);
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnTap(PointerEvent& pointer) {
    if (pointer.button != PointerButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

// The graphic is usually assigned right after the toggle is added, so the
// state is shown again once the toggle starts.
void Toggle::OnEnable() { ShowState(true); }

void Toggle::OnStart() { ShowState(true); }

void Toggle::ShowState(bool /*instant*/) {
    if (Graphic* shown = graphic.Get()) shown->SetEnabled(isOn);
}

}  // namespace engine
