#pragma once

#include <cstdint>

namespace engine {

// Read access to the running engine's frame clock.
class Time {
public:
    // Scaled seconds of this frame (0 while paused by a time scale of 0).
    static float DeltaTime();
    // Real seconds of this frame.
    static float UnscaledDeltaTime();
    // Scaled seconds since the engine started.
    static double GameTime();
    // Real seconds since the engine started.
    static double UnscaledTime();
    static float TimeScale();
    // Values below 0 are taken as 0.
    static void SetTimeScale(float scale);
    // Frames stepped so far; the first frame is 1.
    static int64_t FrameCount();
};

}  // namespace engine
