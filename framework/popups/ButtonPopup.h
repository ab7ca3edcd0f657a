#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/ui/Event.h"
#include "framework/GameConstants.h"

namespace engine {
class Button;
}

namespace Veltrasko {

// On a button that opens or closes one popup by its PopupId.
class ButtonPopup : public engine::Component {
public:
    // ---- Settings ------------------------------------------------------------
    PopupId popupName = PopupId::settings;
    // True: a click opens the popup; false: a click closes it as cancelled.
    bool isOpen = true;

    // ---- Lifecycle -----------------------------------------------------------
    // Fetches the object's Button and listens to it; without one an error is logged.
    void OnStart() override;

    // ---- Clicks --------------------------------------------------------------
    // Plays the MediumImpact haptic, then shows or hides the popup through PopupManager.
    void OnClick();

private:
    engine::Handle<engine::Button> btn;
    // Ends with this component.
    engine::Connection clickListener;
};

}  // namespace Veltrasko
