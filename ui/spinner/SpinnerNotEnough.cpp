#include "ui/spinner/SpinnerNotEnough.h"

#include "engine/ui/Button.h"

namespace Veltrasko {

void SpinnerNotEnough::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    setted = true;
    if (engine::Button* button = buttonGoToShop.Get()) button->interactable = true;
}

void SpinnerNotEnough::OnEnable() {
    if (engine::Button* button = buttonGoToShop.Get()) {
        connections.Add(button->onClick.AddListener([this] {
            if (engine::Button* pressed = buttonGoToShop.Get()) pressed->interactable = false;
            Hide(true);
        }));
    }
}

void SpinnerNotEnough::OnDisable() { connections.DisconnectAll(); }

}  // namespace Veltrasko
