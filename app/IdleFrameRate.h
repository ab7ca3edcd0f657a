#pragma once

#include "app/GameFrames.h"

namespace engine {
class Engine;
}

// Chooses the window's frame rate. While anything moves besides the stickmen's idle breathing
// (a walk, a tween, a popup, a burst, a coasting list), while a pointer is held, and for half a
// second after the player last touched the game, it is the full 60 frames a second; while only the
// tutorial's hand glides it is 20; once the level only breathes it is 15, which costs the machine a quarter as much and
// looks the same: the breathing moves an edge by less than half a pixel between two calm frames. The window waits for
// input instead of sleeping out a calm slot, so the first touch is shown at once and brings the full rate back.
class IdleFrameRate {
public:
    static constexpr int kFullRate = GameFrames::kFramesPerSecond;
    static constexpr int kCalmRate = 15;
    // While only the tutorial's hand glides from a waiting stickman to the queue: it crosses the
    // screen in a second and a half, about ten pixels of a 540-wide window a frame at this rate.
    static constexpr int kGuideRate = 20;
    // How long after the last touch the game stays at the full rate.
    static constexpr double kQuietSeconds = 0.5;

    // The start counts as a touch: a level starts at the full rate.
    explicit IdleFrameRate(engine::Engine& engine);

    // The player pressed, moved, scrolled or typed, or holds a pointer down (the engine's time now).
    void NoteInput();
    // The rate for the slot after the frame just stepped.
    int Rate() const;

    // True while something other than idle poses and the tutorial's hand moves: a tween or UI animation, a
    // particle effect or pop burst, a list coasting after a flick, a queue that is walking,
    // popping or checking.
    static bool SomethingMoves(engine::Engine& engine);

private:
    engine::Engine& engine;
    double lastInput = 0.0;
};
