#include "app/GameFrames.h"

#include "app/CommandLine.h"

namespace {

std::unique_ptr<engine::IClock> ClockFor(const CommandLine& options) {
    if (GameFrames::Repeatable(options)) return std::make_unique<engine::ManualClock>();
    return std::make_unique<engine::RealClock>();
}

}  // namespace

GameFrames::GameFrames(engine::Engine& engine, const CommandLine& options) : GameFrames(engine, ClockFor(options)) {}

// The loop keeps a reference to the member clock, not to the moved-from parameter, so clock must
// be initialised first.
GameFrames::GameFrames(engine::Engine& engine, std::unique_ptr<engine::IClock> clock)
    : clock(std::move(clock)), loop(engine, *this->clock, kFramesPerSecond) {}

bool GameFrames::Repeatable(const CommandLine& options) {
    return options.headless || !options.screenshot.empty() || options.after.has_value();
}

void GameFrames::Next() { loop.RunFrame(); }

void GameFrames::Step() { loop.StepFrame(); }

void GameFrames::Wait() {
    loop.SetTargetFrameRate(kFramesPerSecond);
    loop.WaitForNextSlot();
}

void GameFrames::Wait(int framesPerSecond, const std::function<bool(double seconds)>& waitForInput) {
    loop.SetTargetFrameRate(framesPerSecond);
    const double slot = loop.TakeNextSlot();
    if (waitForInput && waitForInput(slot - clock->Seconds())) return;
    clock->SleepUntil(slot);
}
