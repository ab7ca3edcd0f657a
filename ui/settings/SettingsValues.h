#pragma once

namespace Veltrasko {

// The three stored switches every settings control shows and changes, through the SoundManager;
// without one the values read as on and a change reaches only the haptics switch.
struct SettingsValues {
    static bool SoundEffectsOn();
    static bool MusicOn();
    static bool VibrationOn();
    static void SetSoundEffects(bool isOn);
    static void SetMusic(bool isOn);
    // Stores the switch and sets the haptics switch with it.
    static void SetVibration(bool isOn);
    // The line a push-alarm change logs.
    static void LogPushAlarm(bool isOn);
};

}  // namespace Veltrasko
