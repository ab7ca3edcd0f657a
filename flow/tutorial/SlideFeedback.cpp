#include "flow/tutorial/SlideFeedback.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "flow/tutorial/TutorialEvents.h"
#include "framework/EventManager.h"

namespace Veltrasko {

void SlideFeedback::OnEnable() {
    if (feedbackEventString.empty()) return;
    listening.Add(
        EventManager::Listen(feedbackEventString, Listener(this, [this](const EventParam&) { ExecuteFeedback(); })));
}

void SlideFeedback::OnDisable() { listening.DisconnectAll(); }

void SlideFeedback::ExecuteFeedback() {
    if (auto* animation = GetSceneObject().GetComponent<engine::AnimationController>()) {
        animation->SetTrigger(animationTriggerString);
    }
    // A routine needs an enabled component; a disabled one reports at once rather than never.
    if (!IsEnabled() || !GetSceneObject().ActiveInHierarchy()) {
        PublishTutorialCompleted("");
        return;
    }
    StartRoutine(WaitAndReport(waitDelay < 0.0f ? exitAnimationLength : waitDelay));
}

engine::Routine SlideFeedback::WaitAndReport(float seconds) {
    co_await engine::Wait(seconds);
    PublishTutorialCompleted("");
}

}  // namespace Veltrasko
