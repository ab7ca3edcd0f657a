#pragma once

#include "engine/ui/Control.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

using ButtonClickedEvent = Event<>;

// A control that invokes onClick when tapped (pressed and released on it).
class Button : public Control, public ITapHandler {
public:
    ButtonClickedEvent onClick;

    // A left-button or touch tap while active and interactable invokes onClick;
    // otherwise the tap is taken and nothing happens.
    void OnTap(PointerEvent& pointer) override;
};

}  // namespace engine
