#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"

namespace Veltrasko {

class ToggleSwitch;

// A settings screen with the popup's switches: they show the stored values whenever the screen
// is enabled, and every change is stored and copied into GameManager's run-time switches.
class SettingsController : public engine::Component {
public:
    // ---- Set in the scene ------------------------------------------------------
    engine::Handle<ToggleSwitch> pushAlarmSetting;  // hidden: nothing stands behind it yet
    engine::Handle<ToggleSwitch> soundFxSetting;
    engine::Handle<ToggleSwitch> musicFxSetting;
    engine::Handle<ToggleSwitch> vibrationSetting;

    // ---- Switch handlers ---------------------------------------------------------
    void OnPushAlarmValueChanged(bool isOn);
    void OnSoundFXValueChanged(bool isOn);
    void OnMusicFXValueChanged(bool isOn);
    void OnVibrationValueChanged(bool isOn);

    // ---- Lifecycle -------------------------------------------------------------------
    // Shows the stored values, then listens.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Connections listening;
};

}  // namespace Veltrasko
