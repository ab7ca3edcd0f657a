#include "framework/popups/PopupCloseButton.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/popups/PopupManager.h"

namespace Veltrasko {

void PopupCloseButton::Start() {
    btn = GetComponent<engine::Button>();
    if (!btn) {
        engine::Debug::LogError("[PopupCloseButton] '" + GetGameObject().name + "' has no Button to listen to.");
        return;
    }
    const engine::Handle<PopupCloseButton> self(this);
    clickListener = btn->onClick.AddListener([self] {
        if (self) self->OnClick();
    });
}

void PopupCloseButton::OnDestroy() {
    if (engine::Button* button = btn.Get()) button->onClick.RemoveListener(clickListener);
    clickListener = 0;
}

void PopupCloseButton::OnClick() {
    if (PopupManager* manager = PopupManager::Instance()) manager->CloseActivePopup();
}

}  // namespace Veltrasko
