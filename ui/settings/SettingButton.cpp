#include "ui/settings/SettingButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/game/SystemManager.h"
#include "framework/animation/UIAnimationManager.h"
#include "framework/popups/PopupManager.h"
#include "ui/settings/SettingsValues.h"

namespace Veltrasko {

void SettingButton::OnStart() {
    if (returnToHome && !SystemManager::IsMenuSystemActive()) GetSceneObject().SetActive(false);
}

void SettingButton::OnEnable() {
    SetIsOn();
    SetImage();
    btn = GetSceneObject().GetComponent<engine::Button>();
    btnTransform = GetUiTransform();
    if (btn) listening.Add(btn->onClick.AddListener([this] { ButtonClicked(); }));
}

void SettingButton::OnDisable() { listening.DisconnectAll(); }

void SettingButton::SetIsOn() {
    if (vibrationSetting) {
        isOn = SettingsValues::VibrationOn();
    } else if (soundFXSetting) {
        isOn = SettingsValues::SoundEffectsOn();
    } else if (musicFXSetting) {
        isOn = SettingsValues::MusicOn();
    } else if (returnToHome) {
        isOn = true;
    }
}

void SettingButton::SetImage() {
    if (offImg) offImg->GetSceneObject().SetActive(!isOn);
}

void SettingButton::ButtonClicked() {
    if (UIAnimationManager* animations = UIAnimationManager::Instance()) {
        animations->AnimationScale(GetTransform(), 0.8f, 0.1f, engine::Ease::Linear);
    }
    isOn = !isOn;
    if (!returnToHome) SetImage();
    if (vibrationSetting) {
        OnVibrationValueChanged(isOn);
    } else if (soundFXSetting) {
        OnSoundFXValueChanged(isOn);
    } else if (musicFXSetting) {
        OnMusicFXValueChanged(isOn);
    } else if (returnToHome) {
        OnReturnToHomeValueChanged();
    }
}

void SettingButton::OnVibrationValueChanged(bool value) { SettingsValues::SetVibration(value); }
void SettingButton::OnSoundFXValueChanged(bool value) { SettingsValues::SetSoundEffects(value); }
void SettingButton::OnMusicFXValueChanged(bool value) { SettingsValues::SetMusic(value); }

void SettingButton::OnReturnToHomeValueChanged() {
    if (PopupManager* popups = PopupManager::Instance()) popups->Show("level_quit");
}

}  // namespace Veltrasko
