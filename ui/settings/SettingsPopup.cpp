#include "ui/settings/SettingsPopup.h"

#include "engine/core/SceneObject.h"
#include "ui/settings/SettingsValues.h"
#include "ui/settings/ToggleSwitch.h"

namespace Veltrasko {

void SettingsPopup::OnEnable() {
    if (pushAlarmSetting) {
        listening.Add(pushAlarmSetting->valueChanged.AddListener([this](bool on) { OnPushAlarmValueChanged(on); }));
    }
    if (soundFxSetting) {
        listening.Add(soundFxSetting->valueChanged.AddListener([this](bool on) { OnSoundFXValueChanged(on); }));
    }
    if (musicFxSetting) {
        listening.Add(musicFxSetting->valueChanged.AddListener([this](bool on) { OnMusicFXValueChanged(on); }));
    }
    if (vibrationSetting) {
        listening.Add(vibrationSetting->valueChanged.AddListener([this](bool on) { OnVibrationValueChanged(on); }));
    }
}

void SettingsPopup::OnDisable() { listening.DisconnectAll(); }

void SettingsPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    // A switch that leads nowhere would look broken.
    if (pushAlarmSetting) pushAlarmSetting->GetSceneObject().SetActive(false);
    // The stored values, shown as they are: applying them again would only lock the switches.
    if (soundFxSetting) soundFxSetting->SetToggleWithoutNotify(SettingsValues::SoundEffectsOn());
    if (musicFxSetting) musicFxSetting->SetToggleWithoutNotify(SettingsValues::MusicOn());
    if (vibrationSetting) vibrationSetting->SetToggleWithoutNotify(SettingsValues::VibrationOn());
}

void SettingsPopup::OnPushAlarmValueChanged(bool isOn) { SettingsValues::LogPushAlarm(isOn); }
void SettingsPopup::OnSoundFXValueChanged(bool isOn) { SettingsValues::SetSoundEffects(isOn); }
void SettingsPopup::OnMusicFXValueChanged(bool isOn) { SettingsValues::SetMusic(isOn); }
void SettingsPopup::OnVibrationValueChanged(bool isOn) { SettingsValues::SetVibration(isOn); }

}  // namespace Veltrasko
