#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Veltrasko {

// What the prize wheel's manager asks of the wheel's button in the home menu, which is drawn by a
// layer above it.
class ISpinnerButton : public engine::Component {
public:
    // The free spin is there: the badge and the idle turn.
    virtual void SetAsReady() = 0;
    // The free spin is used: no badge; the countdown comes next.
    virtual void ResetReady() = 0;
    // The time until the next free spin, "hh:mm:ss".
    virtual void SetTimeRemaining(const std::string& text) = 0;
};

}  // namespace Veltrasko
