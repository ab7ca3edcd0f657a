#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class Image;
class UiTransform;
}  // namespace engine

namespace Veltrasko {

// The in-level gear: a tap slides its column of round setting buttons out under it, one after
// another, over a shade that closes the column again when tapped.
class SettingsButton : public engine::Component {
public:
    static constexpr float kStep = 0.05f;  // between two column buttons

    // ---- Set in the scene ------------------------------------------------------
    float duration = 0.3f;  // slide and fade time
    engine::Handle<engine::Button> settingsBtn;
    engine::Handle<engine::UiTransform> settingsIcon;
    // Full-screen shade behind the open column, with a Button on its object.
    engine::Handle<engine::Image> blackBG;
    // The column's buttons, top first.
    std::vector<engine::Handle<engine::UiTransform>> settingButtons;

    // The open shade's colour; closed, the same at alpha 0. The scene may make it see-through.
    engine::Color colorBlack{0.0f, 0.0f, 0.0f, 1.0f};

    // ---- State -----------------------------------------------------------------
    bool isOn = false;  // the column is out
    engine::Handle<engine::UiTransform> settingsBtnTransform;
    float xPos = 0.0f;              // where the column slides out to: the gear's anchored X
    float closeSettingXPos = 0.0f;  // where it slides back to: the first button's X at start
    bool canClick = true;           // false while an opening or closing runs

    // ---- Actions -------------------------------------------------------------------
    // Only while canClick: pulses the gear and opens or closes the column.
    void SettingsBtnClicked();
    // The gear to 0.8 and back, 0.05 s each way.
    void ClickAnimation();
    void SetBlackBG(bool value);
    void SlideButton(engine::UiTransform& t, bool value);

    // ---- Lifecycle -------------------------------------------------------------------
    void OnStart() override;
    void OnEnable() override;
    // Closes the column at once: an animation cut short must not leave the gear locked.
    void OnDisable() override;

private:
    engine::Routine ClickedAnimation(bool value);
    void ShowShadeAt(float alpha);

    bool started = false;
    engine::Connections listening;
};

}  // namespace Veltrasko
