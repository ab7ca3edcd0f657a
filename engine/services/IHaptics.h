#pragma once

namespace engine {

// The feelings the game asks for; each back end maps them to what its device can do.
enum class HapticPreset { LightImpact, MediumImpact, Success };

// Vibration by preset, behind one global switch the player controls.
class IHaptics {
public:
    virtual ~IHaptics() = default;

    // Vibrates with the preset while enabled; does nothing while switched off.
    void Play(HapticPreset preset) {
        if (enabled) Perform(preset);
    }
    // The player's switch; on by default.
    void SetEnabled(bool on) { enabled = on; }
    bool IsEnabled() const { return enabled; }

protected:
    // The back end's vibration; only called while enabled.
    virtual void Perform(HapticPreset preset) = 0;

private:
    bool enabled = true;
};

}  // namespace engine
