#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/ui/Event.h"

namespace engine {
class Button;
}

namespace Veltrasko {

// On a popup's close button: a click closes the top popup (PopupManager::CloseActivePopup).
class PopupCloseButton : public engine::Component {
public:
    // ---- Lifecycle -----------------------------------------------------------
    // Listens to the object's Button; without one an error is logged.
    void OnStart() override;

private:
    void OnClick();

    engine::Handle<engine::Button> btn;
    // Ends with this component.
    engine::Connection clickListener;
};

}  // namespace Veltrasko
