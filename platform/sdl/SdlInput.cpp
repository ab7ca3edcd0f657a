#include "platform/sdl/SdlInput.h"

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/PointerDispatcher.h"

namespace platform {

namespace {

// What the player does with the game, as opposed to what the system tells it.
bool IsPlayerInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_KEYDOWN:
        case SDL_KEYUP: return true;
        default: return false;
    }
}

}  // namespace

SdlInput::~SdlInput() {
    // SDL holds a raw pointer to this object, so the filter must be gone before the object is.
    if (filterInstalled) SDL_SetEventFilter(nullptr, nullptr);
}

void SdlInput::InstallLifecycleFilter() {
    SDL_SetEventFilter(&SdlInput::LifecycleFilter, this);
    filterInstalled = true;
}

// Acts at once instead of waiting for Poll, because a mobile system may suspend the app before the
// queue is read again.
int SdlInput::LifecycleFilter(void* self, SDL_Event* event) {
    auto& input = *static_cast<SdlInput*>(self);
    if (event->type == SDL_APP_WILLENTERBACKGROUND) {
        if (!input.engine.IsApplicationPaused()) input.engine.SetApplicationPaused(true);
    } else if (event->type == SDL_APP_DIDENTERFOREGROUND) {
        if (input.engine.IsApplicationPaused()) input.engine.SetApplicationPaused(false);
    }
    // A nonzero result keeps the event in the queue.
    return 1;
}

bool SdlInput::Poll(const Letterbox& box) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, box);
    // Tested after the queue is empty, so events behind the quit request are still handled.
    return !quitRequested;
}

bool SdlInput::WaitForInput(double seconds, const Letterbox& box) {
    if (!(seconds > 0.0)) return false;
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
    for (Uint64 now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, static_cast<int>(end - now))) return false;
        Handle(event, box);
        if (IsPlayerInput(event) || quitRequested) return true;
    }
    return false;
}

// Maps SDL's finger id to a small pointer number that stays the same while the finger is down.
int SdlInput::TouchPointer(SDL_FingerID finger, bool create) {
    const auto found = touches.find(finger);
    if (found != touches.end()) return found->second;
    if (!create) return -1;
    int id = kFirstTouchPointer;
    // Finds the lowest free number: with the first and third in use, the first is taken, the loop
    // steps on, and the second is free and ends it. The break skips the increment.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [key, used] : touches) taken = taken || used == id;
        if (!taken) break;
    }
    touches[finger] = id;
    return id;
}

void SdlInput::Handle(const SDL_Event& event, const Letterbox& box) {
    engine::PointerDispatcher& events = engine.Pointers();
    if (IsPlayerInput(event)) activity = true;
    switch (event.type) {
        case SDL_QUIT: quitRequested = true; break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (!engine.IsApplicationPaused()) engine.SetApplicationPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (engine.IsApplicationPaused()) engine.SetApplicationPaused(false);
                    break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 at =
                box.WindowToScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                               : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                                         : 2;
            engine::Input::SetMousePosition(at);
            engine::Input::SetMouseButtonState(button, down);
            if (button != 0) break;
            if (down && !mouseDown) events.QueuePress(kMousePointer, at);
            if (!down && mouseDown) events.QueueRelease(kMousePointer, at);
            mouseDown = down;
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 at =
                box.WindowToScreen({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            engine::Input::SetMousePosition(at);
            if (mouseDown) events.QueueMove(kMousePointer, at);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Steps away from the player (and to the right) are positive, whatever the system's setting.
            glm::vec2 steps(event.wheel.preciseX, event.wheel.preciseY);
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            events.QueueWheel(engine::Input::MousePosition(), steps);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers arrive as fractions of the window.
            const glm::vec2 at = box.WindowFractionToScreen({event.tfinger.x, event.tfinger.y});
            const int pointer = TouchPointer(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (pointer < 0) break;
            if (event.type == SDL_FINGERDOWN) events.QueuePress(pointer, at);
            if (event.type == SDL_FINGERMOTION) events.QueueMove(pointer, at);
            if (event.type == SDL_FINGERUP) {
                events.QueueRelease(pointer, at);
                touches.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const engine::Key key = KeyFor(event.key.keysym.sym);
            if (key != engine::Key::None) engine::Input::SetKeyState(key, event.type == SDL_KEYDOWN);
            const bool back = key == engine::Key::Escape || event.key.keysym.sym == SDLK_AC_BACK;
            if (back && event.type == SDL_KEYDOWN && event.key.repeat == 0) backPressed = true;
            break;
        }
        default: break;
    }
}

bool SdlInput::TakeActivity() {
    const bool acted = activity;
    activity = false;
    return acted;
}

// Reading clears the flag, so a press is handed out once; several presses between two calls count
// as one.
bool SdlInput::TakeBackPress() {
    const bool pressed = backPressed;
    backPressed = false;
    return pressed;
}

engine::Key SdlInput::KeyFor(SDL_Keycode key) {
    using engine::Key;
    // The three ranges need the engine's letters, digits and function keys to be consecutive and
    // in SDL's order: SDLK_c lies 2 after SDLK_a and becomes Key::A + 2.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        default: return Key::None;
    }
}

}  // namespace platform
