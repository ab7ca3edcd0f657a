#pragma once

#include <glm/glm.hpp>

#include "engine/input/Key.h"

namespace engine {

// Polled keyboard and mouse state for game code, fed by the platform layer.
// "Down" and "Up" flags hold for the frame the change happened in and are
// cleared by EndFrame(), which the engine calls at the end of every frame.
// Main thread only.
class Input {
public:
    static constexpr int kMouseButtonCount = 3;  // 0 left, 1 right, 2 middle

    // ---- Keys --------------------------------------------------------------
    static bool IsHeld(Key key);
    static bool WasPressed(Key key);
    static bool WasReleased(Key key);
    // A key went down this frame.
    static bool AnyKeyPressed();

    // ---- Mouse -------------------------------------------------------------
    // Screen pixels, origin bottom-left, y up.
    static glm::vec2 MousePosition();
    static bool IsHeld(int button);
    static bool WasPressed(int button);
    static bool WasReleased(int button);

    // ---- Developer shortcuts -------------------------------------------------
    // The keys of the developer aids (the queue's, the HUD's, the coin display's) act only in a
    // development run, which turns this on at start; off after Reset, so a new world starts without.
    static void SetDeveloperKeys(bool enabled);
    static bool DeveloperKeys();
    // The key went up this frame and the developer keys are on.
    static bool DeveloperKeyReleased(Key key);

    // ---- Fed by the platform -------------------------------------------------
    // Repeats of the current state (key auto-repeat) change nothing.
    static void SetKeyState(Key key, bool down);
    static void SetMouseButtonState(int button, bool down);
    static void SetMousePosition(glm::vec2 screenPosition);

    // ---- Frame and lifetime ----------------------------------------------------
    // Clears this frame's down and up flags.
    static void EndFrame();
    // Forgets everything: no key or button held, the mouse at the origin, no developer keys.
    static void Reset();
};

}  // namespace engine
