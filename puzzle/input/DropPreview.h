#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "puzzle/content/StickmanColor.h"
#include "puzzle/queue/QueueRules.h"

namespace Veltrasko {

class Stickman;

// What letting go of the held stickman right now would do. The ControlMechanic works it out
// every frame while a stickman is held, and the release acts on the same answer, so what the
// player is shown is what the drop does.
struct DropPreview {
    enum class Refusal {
        None,        // the drop is taken
        NotHolding,  // nothing is held
        NoPlace,     // no queue member it could go beside
        NoMoveLeft,  // the move budget is used up
        ResultOut,   // the sub-level is decided
    };

    engine::Handle<Stickman> held;
    StickmanColor color = StickmanColor::Red;  // the held stickman's
    Refusal refusal = Refusal::NotHolding;
    // The members it was let go beside, as INSERT_STICKMAN names them (nearest first); kept for a
    // refused drop too, so a view can show what it is near.
    std::vector<engine::Handle<Stickman>> neighbours;
    // The queue index it would take (the neighbours' indices before the insertion).
    int32_t index = QueueRules::kRefused;
    // The run it would make there, in the queue's indices after the insertion.
    QueueRules::Run run;

    bool Accepted() const { return refusal == Refusal::None; }
    bool WouldPop() const { return Accepted() && QueueRules::Pops(run); }
};

}  // namespace Veltrasko
