#include "engine/anim/AnimationController.h"

#include "engine/time/Time.h"

namespace engine {

AnimationController::Trigger* AnimationController::FindTrigger(std::string_view name) {
    for (Trigger& trigger : triggers) {
        if (trigger.name == name) return &trigger;
    }
    return nullptr;
}

const AnimationController::Trigger* AnimationController::FindTrigger(std::string_view name) const {
    for (const Trigger& trigger : triggers) {
        if (trigger.name == name) return &trigger;
    }
    return nullptr;
}

AnimationController::Trigger& AnimationController::TriggerNamed(const std::string& name) {
    if (Trigger* found = FindTrigger(name)) return *found;
    return triggers.emplace_back(Trigger{name});
}

void AnimationController::SetTrigger(const std::string& name) {
    Trigger& trigger = TriggerNamed(name);
    trigger.set = true;
    ++trigger.count;
    currentState = name;
    stateStartTime = Time::GameTime();
}

void AnimationController::ResetTrigger(const std::string& name) { TriggerNamed(name).set = false; }

bool AnimationController::IsTriggerSet(const std::string& name) const {
    const Trigger* trigger = FindTrigger(name);
    return trigger && trigger->set;
}

bool AnimationController::ConsumeTrigger(const std::string& name) {
    Trigger* trigger = FindTrigger(name);
    if (!trigger || !trigger->set) return false;
    trigger->set = false;
    return true;
}

void AnimationController::SetBool(const std::string& name, bool value) {
    for (Flag& flag : flags) {
        if (flag.name == name) {
            flag.value = value;
            return;
        }
    }
    flags.push_back(Flag{name, value});
}

bool AnimationController::GetBool(const std::string& name) const {
    for (const Flag& flag : flags) {
        if (flag.name == name) return flag.value;
    }
    return false;
}

double AnimationController::TimeInState() const { return Time::GameTime() - stateStartTime; }

int AnimationController::TriggerCount(const std::string& name) const {
    const Trigger* trigger = FindTrigger(name);
    return trigger ? trigger->count : 0;
}

}  // namespace engine
