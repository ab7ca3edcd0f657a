#include "framework/popups/ButtonPopup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/services/IHaptics.h"
#include "engine/ui/Button.h"
#include "framework/popups/PopupManager.h"

namespace Veltrasko {

void ButtonPopup::OnStart() {
    btn = GetComponent<engine::Button>();
    if (!btn) {
        engine::Log::Error("[ButtonPopup] '" + GetSceneObject().name + "' has no Button to listen to.");
        return;
    }
    // The listener goes through a handle, so a click arriving after this component is gone does
    // nothing.
    const engine::Handle<ButtonPopup> self(this);
    clickListener = btn->onClick.AddListener([self] {
        if (self) self->OnClick();
    });
}

void ButtonPopup::OnClick() {
    // Played before the manager is looked up, so the click is felt even when no popup can respond.
    engine::Engine::Current().Haptics().Play(engine::HapticPreset::MediumImpact);
    PopupManager* manager = PopupManager::Instance();
    if (!manager) return;
    const std::string name(PopupIdName(popupName));
    if (isOpen) {
        manager->Show(name);
    } else {
        manager->Hide(name, true);
    }
}

}  // namespace Veltrasko
