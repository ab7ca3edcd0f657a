#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

using ButtonClickedEvent = Event<>;

// A control that invokes onClick when tapped (pressed and released on it).
class Button : public Selectable, public IPointerClickHandler {
public:
    ButtonClickedEvent onClick;

    // A left-button or touch click while active and interactable invokes onClick;
    // otherwise the click is taken and nothing happens.
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
