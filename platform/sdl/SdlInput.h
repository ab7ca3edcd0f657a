#pragma once

#include <map>

#include <SDL.h>

#include "engine/input/Key.h"
#include "platform/sdl/Letterbox.h"

namespace engine {
class Engine;
}

namespace platform {

// Turns SDL events into the engine's input: the mouse and fingers become
// pointer events (mouse events SDL makes up from touches are ignored so a tap
// counts once), keys become key state, and the window's life becomes pauses.
class SdlInput {
public:
    static constexpr int kMousePointer = 0;
    static constexpr int kFirstTouchPointer = 1;

    explicit SdlInput(engine::Engine& engine) : engine(engine) {}
    ~SdlInput();

    // ---- Events ----------------------------------------------------------------
    // Handles every waiting event; false once the player asked to quit (the
    // window's close button).
    bool Poll(const Letterbox& box);
    // Waits up to `seconds` for the player, handling whatever else arrives meanwhile; true as
    // soon as a pointer, wheel or key event (or the quit) came, false when the time ran out.
    bool WaitForInput(double seconds, const Letterbox& box);
    // One event; exposed so the mapping can be driven directly.
    void Handle(const SDL_Event& event, const Letterbox& box);
    bool QuitRequested() const { return quitRequested; }
    // Whether the mouse button or a finger is down now.
    bool PointerHeld() const { return mouseDown || !touches.empty(); }
    // Whether the back action (Escape, a phone's back key) was pressed since the
    // last call; the game decides what it means (close a popup, leave, quit).
    bool TakeBackPress();
    // Whether a pointer, wheel or key event came since the last call.
    bool TakeActivity();

    // ---- Lifecycle ---------------------------------------------------------------
    // Installs the event filter that pauses the engine the moment the system
    // says the game goes to the background; it may give no more time after that.
    void InstallLifecycleFilter();

    // ---- Mapping ---------------------------------------------------------------
    static engine::Key KeyFor(SDL_Keycode key);

private:
    static int LifecycleFilter(void* self, SDL_Event* event);
    int TouchPointer(SDL_FingerID finger, bool create);

    engine::Engine& engine;
    std::map<SDL_FingerID, int> touches;
    bool mouseDown = false;
    bool quitRequested = false;
    bool backPressed = false;
    bool activity = false;
    bool filterInstalled = false;
};

}  // namespace platform
