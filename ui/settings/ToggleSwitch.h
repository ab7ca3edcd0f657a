#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Control.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Image;
class UiTransform;
}  // namespace engine

namespace Veltrasko {

// A sliding on/off switch: a tap flips it, the knob slides across and the background and knob
// take the state's look. After each change it refuses changes for switchDuration.
class ToggleSwitch : public engine::Control, public engine::ITapHandler {
public:
    // ---- Set in the scene ------------------------------------------------------
    bool isOn = false;
    engine::Handle<engine::UiTransform> handle;  // the sliding knob
    float handleXOffset = 75.0f;                 // knob X when on; the negative when off
    float switchDuration = 0.3f;                 // knob travel, and the lock after a change
    engine::Handle<engine::Image> BGImg;
    engine::Handle<engine::Image> handleImg;
    // Each state's sprites (empty: the plain shape) and colours.
    std::string onBGImg, onHandleImg, offBGImg, offHandleImg;
    engine::Color onBGColor = engine::Color::White(), offBGColor = engine::Color::White();
    engine::Color onHandleColor = engine::Color::White(), offHandleColor = engine::Color::White();

    // Hears every change with the new state.
    engine::Event<bool> valueChanged;

    // ---- State -----------------------------------------------------------------
    bool canToggle = true;  // false during the lock
    bool IsOn() const { return isOn; }

    // ---- Changing --------------------------------------------------------------
    // Same as Toggle: from code it notifies and locks too.
    void SetToggle(bool val);
    // Unless value is the state or the lock runs: locks, takes the look, slides the knob and
    // notifies valueChanged.
    void Toggle(bool value);
    // Shows a state at once, knob in place, without notifying and without the lock: for showing a
    // stored value.
    void SetToggleWithoutNotify(bool value);
    void ToggleImages(bool value);
    void MoveHandle(bool value);

    // ---- Input and lifecycle ---------------------------------------------------
    // A tap flips the switch.
    void OnTap(engine::PointerEvent& pointer) override;
    // A lock cut short by a closing popup would otherwise never end.
    void OnDisable() override;

private:
    engine::Routine Unlock();
};

}  // namespace Veltrasko
