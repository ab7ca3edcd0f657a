#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
class UiTransform;
}  // namespace engine

namespace Veltrasko {

// One round button of the gear's column, with one role: switch vibration, sound effects or
// music, or leave the level (opens "level_quit"). The switches show their stored value: the
// off image is shown while off.
class SettingButton : public engine::Component {
public:
    // ---- Set in the scene (one role each) ----------------------------------------
    bool vibrationSetting = false;
    bool soundFXSetting = false;
    bool musicFXSetting = false;
    bool returnToHome = false;
    engine::Handle<engine::Image> offImg;  // optional

    // ---- State -----------------------------------------------------------------
    bool isOn = false;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::UiTransform> btnTransform;

    // ---- Actions -------------------------------------------------------------------
    // Reads the role's stored value (leaving: always on).
    void SetIsOn();
    // The off image shown exactly while off.
    void SetImage();
    // Pulses, flips and acts by role.
    void ButtonClicked();
    void OnVibrationValueChanged(bool value);
    void OnSoundFXValueChanged(bool value);
    void OnMusicFXValueChanged(bool value);
    void OnReturnToHomeValueChanged();

    // ---- Lifecycle -------------------------------------------------------------------
    // Without a home menu the leaving button hides: there is nowhere to go.
    void OnStart() override;
    // Shows the stored value (another settings control may have changed it) and listens.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Connections listening;
};

}  // namespace Veltrasko
