#pragma once

namespace engine {

class Engine;

// Turns queued pointer input into events for the user-interface elements.
class EventSystem {
public:
    explicit EventSystem(Engine& engine) : engine(engine) {}
    void Process();

private:
    [[maybe_unused]] Engine& engine;
};

}  // namespace engine
