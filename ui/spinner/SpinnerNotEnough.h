#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "framework/popups/Popup.h"

namespace engine {
class Button;
}

namespace Veltrasko {

// The popup "spinnerNotEnough": a spin costs more coins than the player has. There is no shop yet,
// so its button only closes it, back to the wheel.
class SpinnerNotEnough : public Popup {
public:
    engine::Handle<engine::Button> buttonGoToShop;
    bool setted = false;

    void OnShowing(const PopupData& inData) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Connections connections;
};

}  // namespace Veltrasko
