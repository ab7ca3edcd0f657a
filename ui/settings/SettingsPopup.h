#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "framework/popups/Popup.h"

namespace Veltrasko {

class ToggleSwitch;

// The popup "settings": switches for sound effects, music and vibration that show the stored
// values whenever it opens and store every change. The push-alarm switch has nothing behind it
// yet, so it is hidden.
class SettingsPopup : public Popup {
public:
    // ---- Set in the scene ------------------------------------------------------
    engine::Handle<ToggleSwitch> pushAlarmSetting;
    engine::Handle<ToggleSwitch> soundFxSetting;
    engine::Handle<ToggleSwitch> musicFxSetting;
    engine::Handle<ToggleSwitch> vibrationSetting;

    // ---- Hooks -------------------------------------------------------------------
    // The three switches show the stored values at once.
    void OnShowing(const PopupData& inData) override;

    // ---- Switch handlers ---------------------------------------------------------
    // Logs "Push Alarm: True" / "Push Alarm: False"; nothing stores it.
    void OnPushAlarmValueChanged(bool isOn);
    void OnSoundFXValueChanged(bool isOn);
    void OnMusicFXValueChanged(bool isOn);
    // Stores the switch; the haptics switch follows it.
    void OnVibrationValueChanged(bool isOn);

    // ---- Lifecycle -------------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Connections listening;
};

}  // namespace Veltrasko
