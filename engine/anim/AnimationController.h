#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// An animation controller's parameters: triggers that start a state and
// boolean flags. The game sets them; the renderer reads them to pose the
// figure (the last trigger names the state, and how long ago it fired says
// how far into it the figure is).
class AnimationController : public Component {
public:
    // ---- Parameters --------------------------------------------------------
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // True while the trigger has fired and not been consumed or reset.
    bool IsTriggerSet(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    // Unset flags read false.
    bool GetBool(const std::string& name) const;

    // ---- State, for drawing ------------------------------------------------
    // The last trigger fired ("" before any), and the game time it fired at.
    const std::string& CurrentState() const { return currentState; }
    double StateStartTime() const { return stateStartTime; }
    // Seconds of game time spent in the current state.
    double TimeInState() const;
    // Takes a set trigger, as a state machine does when it follows it.
    bool ConsumeTrigger(const std::string& name);
    // How often each trigger fired, for tests and tools.
    int TriggerCount(const std::string& name) const;

private:
    // A figure has a handful of parameters, set thousands of times a drop on a long queue: a short
    // list searched in order costs less than a tree of strings, and allocates once per name.
    struct Trigger {
        std::string name;
        bool set = false;
        int count = 0;
    };
    struct Flag {
        std::string name;
        bool value = false;
    };
    Trigger* FindTrigger(std::string_view name);
    const Trigger* FindTrigger(std::string_view name) const;
    Trigger& TriggerNamed(const std::string& name);

    std::vector<Trigger> triggers;
    std::vector<Flag> flags;
    std::string currentState;
    double stateStartTime = 0.0;
};

}  // namespace engine
