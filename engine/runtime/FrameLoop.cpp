#include "engine/runtime/FrameLoop.h"

#include "engine/runtime/Engine.h"

namespace engine {

FrameLoop::FrameLoop(Engine& engine, IClock& clock, int targetFrameRate)
    : engine(engine), clock(clock), targetFrameRate(targetFrameRate) {}

void FrameLoop::RunFrame() {
    StepFrame();
    WaitForNextSlot();
}

void FrameLoop::StepFrame() {
    const double frameLength = targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0;
    const double start = clock.Seconds();
    const double elapsed = lastFrameStart < 0 ? frameLength : start - lastFrameStart;
    lastFrameStart = start;
    if (start < nextFrameStart) nextFrameStart = start;
    engine.Step(elapsed);
}

void FrameLoop::WaitForNextSlot() {
    if (targetFrameRate <= 0) return;
    clock.SleepUntil(TakeNextSlot());
}

double FrameLoop::TakeNextSlot() {
    const double frameLength = targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0;
    const double start = lastFrameStart < 0 ? clock.Seconds() : lastFrameStart;
    if (frameLength <= 0) return start;
    nextFrameStart += frameLength;
    // After a long frame, start counting again instead of racing to catch up.
    if (nextFrameStart < start) nextFrameStart = start + frameLength;
    return nextFrameStart;
}

void FrameLoop::Run(const std::function<bool()>& keepRunning) {
    nextFrameStart = clock.Seconds();
    while (keepRunning()) RunFrame();
}

}  // namespace engine
