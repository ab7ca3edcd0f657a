#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Control.h"
#include "engine/ui/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// An on/off control: a tap flips it. Switches that animate between the two
// states derive from it and override ShowState.
class Toggle : public Control, public ITapHandler {
public:
    // Heard with the new state, only when the state actually changes.
    Event<bool> onValueChanged;
    // Shown only while the toggle is on (a check mark); may be left empty.
    Handle<Graphic> graphic;

    // ---- State -------------------------------------------------------------
    bool IsOn() const { return isOn; }
    // Changes the state and, when it differs, notifies onValueChanged.
    void SetIsOn(bool value);
    // Changes the state without notifying anyone (restoring saved settings).
    void SetIsOnWithoutNotify(bool value);

    // ---- Pointer handlers ----------------------------------------------------
    // A left-button or touch tap while active and interactable flips the state.
    void OnTap(PointerEvent& pointer) override;

    // ---- Lifecycle -------------------------------------------------------------
    void OnEnable() override;
    void OnStart() override;

protected:
    // Brings the looks in line with IsOn(); `instant` is false only for a change
    // the player made or code made with notification, which a switch may animate.
    // By default it enables the graphic while on.
    virtual void ShowState(bool instant);

private:
    void Apply(bool value, bool notify);

    bool isOn = false;
};

}  // namespace engine
