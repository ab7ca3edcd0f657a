#pragma once

#include <functional>
#include <memory>

#include "engine/runtime/FrameLoop.h"
#include "engine/time/Clock.h"

struct CommandLine;

namespace engine {
class Engine;
}

// Steps the game once per frame slot (60 a second) by the time its clock measured since the
// previous frame began. Someone playing gets the machine's clock, so a slow machine shows fewer
// frames but the game, its real-time waits and its delayed calls keep pace with real time (the
// engine caps one step for game time). Runs that must repeat exactly (--screenshot, --after,
// --headless) get a manual clock, which waiting moves on by exactly one slot: every frame is one
// sixtieth of a second however long it took to compute.
class GameFrames {
public:
    static constexpr int kFramesPerSecond = 60;

    // The clock the options call for.
    GameFrames(engine::Engine& engine, const CommandLine& options);
    // A clock of the caller's, for tests.
    GameFrames(engine::Engine& engine, std::unique_ptr<engine::IClock> clock);

    // True when these options run on the manual clock.
    static bool Repeatable(const CommandLine& options);

    // One frame: steps the engine, then waits for the next slot.
    void Next();
    // The halves of Next, for the window: step, show the frame, then wait, so what is shown
    // is never a slot old.
    void Step();
    void Wait();
    // The wait at another rate (a calm one while only idle poses move): `waitForInput` is handed
    // the seconds to that slot and returns true when the player did something meanwhile; the
    // next frame then comes at once and the slots after it count from there.
    void Wait(int framesPerSecond, const std::function<bool(double seconds)>& waitForInput);

    engine::IClock& Clock() { return *clock; }

private:
    std::unique_ptr<engine::IClock> clock;
    engine::FrameLoop loop;
};
