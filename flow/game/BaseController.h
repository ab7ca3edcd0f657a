#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "framework/utils/Utilities.h"

namespace Veltrasko {

// The base of the scene controllers (the game controller, the splash): delayed tasks run as
// routines of the controller itself, so they end with it. `Base` is the component class the
// controller derives from (a singleton for the game controller).
template <class Base = engine::Component>
class BaseController : public Base {
public:
    // Runs the task after `time` seconds of scaled game time; stopped when the controller is
    // disabled or destroyed. A controller that is not active and enabled starts nothing (logged).
    engine::RoutineHandle ExecuteAfterTime(float time, std::function<void()> task) {
        return this->StartRoutine(Utilities::ExecuteAfterTime(time, std::move(task)));
    }

    // The text parameters a translated caption may ask for; the game ships in one language, so
    // no controller supplies any.
    virtual std::optional<std::string> GetParameterValue(const std::string& /*parameterName*/) const {
        return std::nullopt;
    }
};

}  // namespace Veltrasko
