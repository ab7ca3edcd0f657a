#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/routine/Routine.h"

namespace Veltrasko {

// Plays an exit animation when a configured event arrives (or ExecuteFeedback is called), waits
// for it, then reports TUTORIAL_COMPLETED with an empty payload.
class SlideFeedback : public engine::Component {
public:
    // ---- Set in the scene ------------------------------------------------------
    std::string feedbackEventString;  // the event name to react to; empty: none
    std::string animationTriggerString = "exit";
    float waitDelay = 0.0f;            // seconds; negative: the exit animation's length
    float exitAnimationLength = 0.5f;  // seconds the exit animation lasts

    // Fires the trigger on the object's animation controller and starts the wait.
    void ExecuteFeedback();

    // ---- Lifecycle -------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine WaitAndReport(float seconds);
    engine::Connections listening;
};

}  // namespace Veltrasko
