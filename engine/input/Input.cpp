#include "engine/input/Input.h"

#include <array>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Held, went down this frame, went up this frame.
struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
};

constexpr int kKeyCount = static_cast<int>(Key::Count);

struct InputState {
    std::array<ButtonState, kKeyCount> keys{};
    std::array<ButtonState, Input::kMouseButtonCount> mouse{};
    glm::vec2 mousePosition{0.0f};
    bool developerKeys = false;
};

// Built on first use, so it does not depend on the order in which other statics are initialised.
InputState& State() {
    static InputState state;
    return state;
}

const ButtonState* KeyState(Key key) {
    const int index = static_cast<int>(key);
    // Index 0 is refused along with negative and too large codes, so slot 0 of the array is never
    // written by SetKeyState.
    if (index <= 0 || index >= kKeyCount) return nullptr;
    return &State().keys[index];
}

const ButtonState* Mouse(int button) {
    if (button < 0 || button >= Input::kMouseButtonCount) return nullptr;
    return &State().mouse[button];
}

// Only a real change raises an edge. A press and release within one frame leaves held false with
// both down and up true, so a quick tap is still seen by WasPressed.
void Apply(ButtonState& state, bool down) {
    if (state.held == down) return;
    state.held = down;
    (down ? state.down : state.up) = true;
}

}  // namespace

bool Input::IsHeld(Key key) {
    const ButtonState* state = KeyState(key);
    return state && state->held;
}

bool Input::WasPressed(Key key) {
    const ButtonState* state = KeyState(key);
    return state && state->down;
}

bool Input::WasReleased(Key key) {
    const ButtonState* state = KeyState(key);
    return state && state->up;
}

bool Input::AnyKeyPressed() {
    for (const ButtonState& state : State().keys) {
        if (state.down) return true;
    }
    return false;
}

void Input::SetDeveloperKeys(bool enabled) { State().developerKeys = enabled; }

bool Input::DeveloperKeys() { return State().developerKeys; }

bool Input::DeveloperKeyReleased(Key key) { return State().developerKeys && WasReleased(key); }

glm::vec2 Input::MousePosition() { return State().mousePosition; }

bool Input::IsHeld(int button) {
    const ButtonState* state = Mouse(button);
    return state && state->held;
}

bool Input::WasPressed(int button) {
    const ButtonState* state = Mouse(button);
    return state && state->down;
}

bool Input::WasReleased(int button) {
    const ButtonState* state = Mouse(button);
    return state && state->up;
}

void Input::SetKeyState(Key key, bool down) {
    // KeyState serves as the range check here; the write below indexes the array directly and
    // relies on it.
    if (!KeyState(key)) {
        Log::Warning("[Input] Ignored a state for key code " + std::to_string(static_cast<int>(key)) + ".");
        return;
    }
    Apply(State().keys[static_cast<int>(key)], down);
}

void Input::SetMouseButtonState(int button, bool down) {
    if (!Mouse(button)) {
        Log::Warning("[Input] Ignored a state for mouse button " + std::to_string(button) + ".");
        return;
    }
    Apply(State().mouse[button], down);
}

void Input::SetMousePosition(glm::vec2 screenPosition) { State().mousePosition = screenPosition; }

void Input::EndFrame() {
    for (ButtonState& state : State().keys) state.down = state.up = false;
    for (ButtonState& state : State().mouse) state.down = state.up = false;
}

// Held keys are dropped without raising their up flags, so WasReleased does not report them.
void Input::Reset() { State() = InputState{}; }

}  // namespace engine
