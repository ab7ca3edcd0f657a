#include "framework/popups/PopupCloseButton.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/popups/PopupManager.h"

namespace Veltrasko {

void PopupCloseButton::OnStart() {
    btn = GetComponent<engine::Button>();
    if (!btn) {
        engine::Log::Error("[PopupCloseButton] '" + GetSceneObject().name + "' has no Button to listen to.");
        return;
    }
    // The listener captures a handle, not a raw this, so a click after this component is gone does
    // nothing.
    const engine::Handle<PopupCloseButton> self(this);
    clickListener = btn->onClick.AddListener([self] {
        if (self) self->OnClick();
    });
}

void PopupCloseButton::OnClick() {
    if (PopupManager* manager = PopupManager::Instance()) manager->CloseActivePopup();
}

}  // namespace Veltrasko
