#include "platform/sdl/SdlHaptics.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace platform {

SdlHaptics::SdlHaptics() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        engine::Log::Info(std::string("[Haptics] None: ") + SDL_GetError());
        return;
    }
    subsystemStarted = true;
    for (int i = 0; i < SDL_NumHaptics() && !device; ++i) {
        SDL_Haptic* candidate = SDL_HapticOpen(i);
        if (!candidate) continue;
        // Rumble must be initialised before SDL_HapticRumblePlay works, so a device failing either
        // test is closed again and the search goes on.
        if (SDL_HapticRumbleSupported(candidate) == SDL_TRUE && SDL_HapticRumbleInit(candidate) == 0) {
            device = candidate;
        } else {
            SDL_HapticClose(candidate);
        }
    }
    if (!device) engine::Log::Info("[Haptics] No device that rumbles; vibration is off.");
}

SdlHaptics::~SdlHaptics() {
    if (device) {
        // The device is stopped and closed before its subsystem is shut down.
        SDL_HapticRumbleStop(device);
        SDL_HapticClose(device);
    }
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

RumbleShape SdlHaptics::ShapeOf(engine::HapticPreset preset) {
    switch (preset) {
        case engine::HapticPreset::LightImpact: return {0.25f, 18};
        case engine::HapticPreset::MediumImpact: return {0.5f, 40};
        case engine::HapticPreset::Success: return {0.7f, 140};
    }
    return {};
}

void SdlHaptics::Perform(engine::HapticPreset preset) {
    if (!device) return;
    const RumbleShape shape = ShapeOf(preset);
    if (SDL_HapticRumblePlay(device, shape.strength, shape.milliseconds) != 0) {
        engine::Log::Warning(std::string("[Haptics] Rumble failed: ") + SDL_GetError());
    }
}

}  // namespace platform
