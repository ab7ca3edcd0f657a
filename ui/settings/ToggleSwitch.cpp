#include "ui/settings/ToggleSwitch.h"

#include "engine/core/UiTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"

namespace Veltrasko {

void ToggleSwitch::SetToggle(bool val) { Toggle(val); }

void ToggleSwitch::Toggle(bool value) {
    if (value == isOn || !canToggle) return;
    canToggle = false;
    if (IsActiveAndEnabled()) {
        StartRoutine(Unlock());
    } else {
        canToggle = true;  // a switch off screen has no one to lock out
    }
    isOn = value;
    ToggleImages(value);
    MoveHandle(value);
    valueChanged.Invoke(isOn);
}

void ToggleSwitch::SetToggleWithoutNotify(bool value) {
    isOn = value;
    ToggleImages(value);
    if (handle) {
        engine::Tweens::Kill(handle.Get());
        const glm::vec2 at = handle->AnchoredPosition();
        handle->SetAnchoredPosition({value ? handleXOffset : -handleXOffset, at.y});
    }
}

void ToggleSwitch::ToggleImages(bool value) {
    if (BGImg) {
        BGImg->sprite = value ? onBGImg : offBGImg;
        BGImg->SetColor(value ? onBGColor : offBGColor);
    }
    if (handleImg) {
        handleImg->sprite = value ? onHandleImg : offHandleImg;
        handleImg->SetColor(value ? onHandleColor : offHandleColor);
    }
}

void ToggleSwitch::MoveHandle(bool value) {
    if (!handle) return;
    engine::Tweens::Kill(handle.Get());
    // The tweening package's default ease.
    engine::Tweens::AnchoredPositionX(*handle, value ? handleXOffset : -handleXOffset, switchDuration);
}

void ToggleSwitch::OnTap(engine::PointerEvent& pointer) {
    if (pointer.button != engine::PointerButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Toggle(!isOn);
}

void ToggleSwitch::OnDisable() {
    Control::OnDisable();
    canToggle = true;
}

engine::Routine ToggleSwitch::Unlock() {
    co_await engine::Wait(switchDuration);
    canToggle = true;
}

}  // namespace Veltrasko
