#pragma once

#include <functional>
#include <string>

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"

namespace Veltrasko {

// ---- The events the tutorial overlay publishes (names in TutorialManager::Events) ----------

// TUTORIAL_COMPLETED: a tutorial step was finished. paramStr = the step's name ("Tutorial1"...),
// left empty when `step` is "" (the slide feedback sends no name).
using TutorialCompletedHandler = std::function<void(const std::string& step)>;
void PublishTutorialCompleted(const std::string& step);
[[nodiscard]] engine::Connection OnTutorialCompleted(const engine::Trackable* owner, TutorialCompletedHandler handler);

}  // namespace Veltrasko
