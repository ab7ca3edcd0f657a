/*
 * Keeps triggers, flags and firing counts in maps by name, with the game time of the last firing.
 * Consuming or resetting a trigger clears its set mark but leaves the current state and its clock
 * alone.
 */
#include "engine/anim/AnimationController.h"

#include "engine/time/Time.h"

namespace engine {

void AnimationController::SetTrigger(const std::string& name) {
    triggers[name] = true;
    ++triggerCounts[name];
    currentState = name;
    // Firing the current state's own trigger again restarts its clock.
    stateStartTime = Time::GameTime();
}

void AnimationController::ResetTrigger(const std::string& name) { triggers[name] = false; }

bool AnimationController::IsTriggerSet(const std::string& name) const {
    auto it = triggers.find(name);
    return it != triggers.end() && it->second;
}

// Two firings before a consume give one true, because the map holds a bool and not a count.
bool AnimationController::ConsumeTrigger(const std::string& name) {
    auto it = triggers.find(name);
    if (it == triggers.end() || !it->second) return false;
    it->second = false;
    return true;
}

void AnimationController::SetBool(const std::string& name, bool value) { flags[name] = value; }

bool AnimationController::GetBool(const std::string& name) const {
    auto it = flags.find(name);
    return it != flags.end() && it->second;
}

double AnimationController::TimeInState() const { return Time::GameTime() - stateStartTime; }

int AnimationController::TriggerCount(const std::string& name) const {
    auto it = triggerCounts.find(name);
    return it == triggerCounts.end() ? 0 : it->second;
}

}  // namespace engine
