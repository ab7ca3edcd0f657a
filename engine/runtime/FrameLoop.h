#pragma once

#include <functional>

#include "engine/time/Clock.h"

namespace engine {

class Engine;

// Steps an engine from a clock at a target frame rate: each frame measures the
// real time since the last one, steps, then sleeps out the rest of the frame. The rate may
// change between frames; a frame that starts before its slot (a caller woke early for input)
// counts the slots after it from itself.
class FrameLoop {
public:
    FrameLoop(Engine& engine, IClock& clock, int targetFrameRate = 60);

    int TargetFrameRate() const { return targetFrameRate; }
    // 0 or less runs as fast as possible.
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }

    // One frame: step with the elapsed time, then wait for the next frame slot.
    void RunFrame();
    // The two halves, for a caller that shows the frame between them (present, then wait).
    void StepFrame();
    void WaitForNextSlot();
    // Moves the schedule on by one slot and returns when that slot begins, for a caller that
    // waits in its own way (for input, say) instead of sleeping.
    double TakeNextSlot();
    // Frames until keepRunning answers false.
    void Run(const std::function<bool()>& keepRunning);

private:
    Engine& engine;
    IClock& clock;
    int targetFrameRate;
    double lastFrameStart = -1.0;
    double nextFrameStart = 0.0;
};

}  // namespace engine
