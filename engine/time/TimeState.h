#pragma once

#include <cstdint>

namespace engine {

// The frame clock as the engine advances it; read through Time.
struct TimeState {
    int64_t frameCount = 0;
    double time = 0.0;               // scaled seconds since start
    double unscaledTime = 0.0;       // real seconds since start, as stepped
    double deltaTime = 0.0;          // scaled seconds of this frame
    double unscaledDeltaTime = 0.0;  // real seconds of this frame
    double timeScale = 1.0;
    double maximumDeltaTime = 1.0 / 3.0;  // a long hitch never jumps game logic further
};

}  // namespace engine
