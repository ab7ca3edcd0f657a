/*
 * Records which named triggers and flags are set and which trigger fired last. SetTrigger alone
 * changes the state and its start time; clearing a trigger leaves both as they were.
 */
#include "engine/anim/Animator.h"

#include "engine/time/Time.h"

namespace engine {

void Animator::SetTrigger(const std::string& name) {
    triggers[name] = true;
    // Neither ResetTrigger nor ConsumeTrigger lowers this count.
    ++triggerCounts[name];
    currentState = name;
    stateStartTime = Time::GameTime();
}

void Animator::ResetTrigger(const std::string& name) { triggers[name] = false; }

bool Animator::IsTriggerSet(const std::string& name) const {
    auto it = triggers.find(name);
    return it != triggers.end() && it->second;
}

// Reads and clears in one call, so a second call returns false until the trigger fires again.
bool Animator::ConsumeTrigger(const std::string& name) {
    auto it = triggers.find(name);
    if (it == triggers.end() || !it->second) return false;
    it->second = false;
    return true;
}

void Animator::SetBool(const std::string& name, bool value) { flags[name] = value; }

bool Animator::GetBool(const std::string& name) const {
    auto it = flags.find(name);
    return it != flags.end() && it->second;
}

double Animator::TimeInState() const { return Time::GameTime() - stateStartTime; }

int Animator::TriggerCount(const std::string& name) const {
    auto it = triggerCounts.find(name);
    return it == triggerCounts.end() ? 0 : it->second;
}

}  // namespace engine
