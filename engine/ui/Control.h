#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// How a Control should look right now.
enum class ControlState { Normal, Pressed, Disabled };

// Base of the controls a player presses. Tracks which pointers hold it down.
class Control : public Component, public IPressHandler, public IReleaseHandler {
public:
    bool interactable = true;
    // Multiplies the colour of an image on the same object while it is held, so
    // a press shows under the finger; white leaves it as it is.
    Color pressedTint{0.85f, 0.85f, 0.85f, 1.0f};

    // ---- State -------------------------------------------------------------
    // Its own flag and every canvas group above it allow interaction.
    bool IsInteractable() const;
    // Held down by at least one pointer (left button or touch) and interactable.
    bool IsPressed() const;
    ControlState CurrentState() const;

    // ---- Pointer handlers ----------------------------------------------------
    void OnPress(PointerEvent& pointer) override;
    void OnRelease(PointerEvent& pointer) override;
    // Forgets held pointers; subclasses overriding it call this one.
    void OnDisable() override;

private:
    std::vector<int> heldBy;  // pointer ids
};

}  // namespace engine
