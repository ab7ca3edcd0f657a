#pragma once

namespace engine {
struct FramePhaseTimes;
}

// What a measuring run (`popline bench`) hears from the window loop; the loop calls it only when
// one is set, so a game being played pays nothing for it.
class FrameProbe {
public:
    virtual ~FrameProbe() = default;
    // Where the engine writes the phase times of each frame.
    virtual engine::FramePhaseTimes* PhaseSink() = 0;
    // After every present, with the seconds the frame's draw list took to build, to execute and to
    // present; true ends the run.
    virtual bool Presented(double build, double execute, double present) = 0;
};
