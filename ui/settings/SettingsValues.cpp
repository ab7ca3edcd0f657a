#include "ui/settings/SettingsValues.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/services/IHaptics.h"
#include "framework/sound/SoundManager.h"

namespace Veltrasko {

namespace {

SoundManager* Sound() { return SoundManager::Exists() ? SoundManager::Instance() : nullptr; }

}  // namespace

bool SettingsValues::SoundEffectsOn() { return Sound() ? Sound()->IsSoundEffectsOn() : true; }
bool SettingsValues::MusicOn() { return Sound() ? Sound()->IsMusicOn() : true; }
bool SettingsValues::VibrationOn() { return Sound() ? Sound()->IsVibrationOn() : true; }

void SettingsValues::SetSoundEffects(bool isOn) {
    if (SoundManager* sound = Sound()) sound->SetSoundTypeOnOff(SoundManager::SoundType::SoundEffect, isOn);
}

void SettingsValues::SetMusic(bool isOn) {
    if (SoundManager* sound = Sound()) sound->SetSoundTypeOnOff(SoundManager::SoundType::Music, isOn);
}

void SettingsValues::SetVibration(bool isOn) {
    if (SoundManager* sound = Sound()) {
        sound->SetVibrationOnOff(isOn);  // sets the haptics switch too
        return;
    }
    engine::Engine::Current().Haptics().SetEnabled(isOn);
}

void SettingsValues::LogPushAlarm(bool isOn) {
    engine::Log::Info(std::string("Push Alarm: ") + (isOn ? "True" : "False"));
}

}  // namespace Veltrasko
