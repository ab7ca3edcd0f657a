#pragma once

#include "engine/services/IHaptics.h"

typedef struct _SDL_Haptic SDL_Haptic;

namespace platform {

// Strength (0 to 1) and length of one rumble.
struct RumbleShape {
    float strength = 0;
    unsigned milliseconds = 0;
};

// Rumble through SDL's haptic API on the first device that can rumble;
// without one, presets do nothing.
class SdlHaptics : public engine::IHaptics {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    // True when a device that rumbles was found.
    bool HasDevice() const { return device != nullptr; }
    // What each preset feels like.
    static RumbleShape ShapeOf(engine::HapticPreset preset);

protected:
    void Perform(engine::HapticPreset preset) override;

private:
    SDL_Haptic* device = nullptr;
    bool subsystemStarted = false;
};

}  // namespace platform
