#include "ui/settings/SettingsController.h"

#include "engine/core/SceneObject.h"
#include "flow/wallet/GameManager.h"
#include "ui/settings/SettingsValues.h"
#include "ui/settings/ToggleSwitch.h"

namespace Veltrasko {

namespace {

GameManager* Game() { return GameManager::Exists() ? GameManager::Instance() : nullptr; }

}  // namespace

void SettingsController::OnEnable() {
    if (pushAlarmSetting) pushAlarmSetting->GetSceneObject().SetActive(false);
    if (soundFxSetting) soundFxSetting->SetToggleWithoutNotify(SettingsValues::SoundEffectsOn());
    if (musicFxSetting) musicFxSetting->SetToggleWithoutNotify(SettingsValues::MusicOn());
    if (vibrationSetting) vibrationSetting->SetToggleWithoutNotify(SettingsValues::VibrationOn());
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

void SettingsController::OnDisable() { listening.DisconnectAll(); }

void SettingsController::OnPushAlarmValueChanged(bool isOn) { SettingsValues::LogPushAlarm(isOn); }

void SettingsController::OnSoundFXValueChanged(bool isOn) {
    if (GameManager* game = Game()) game->SoundOn = isOn;
    SettingsValues::SetSoundEffects(isOn);
}

void SettingsController::OnMusicFXValueChanged(bool isOn) {
    if (GameManager* game = Game()) game->MusicOn = isOn;
    SettingsValues::SetMusic(isOn);
}

void SettingsController::OnVibrationValueChanged(bool isOn) {
    if (GameManager* game = Game()) game->VibrationOn = isOn;
    // Stored like the popup's, so the choice outlives the run.
    SettingsValues::SetVibration(isOn);
}

}  // namespace Veltrasko
