#include "ui/progress/ProgressContainer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Veltrasko {

void ProgressContainer::OnCreate() {
    if (maskImage) maskImage->SetFillAmount(0.0f);
}

void ProgressContainer::Restart() {
    progress = 0.0f;
    currentProgress = 0.0f;
}

void ProgressContainer::updateProgress(float newProgress, std::function<void()> task) {
    engine::Log::Info("current progress = " + std::to_string(currentProgress));
    engine::Log::Info("new progress = " + std::to_string(newProgress));
    if (txtProgress) txtProgress->text.clear();
    progress = newProgress;
    if (maskImage) maskImage->SetFillAmount(currentProgress);
    StopAllRoutines();
    StartRoutine(Fill(std::move(task)));
}

engine::Routine ProgressContainer::Fill(std::function<void()> task) {
    while (currentProgress < progress) {
        // The last step lands on the target instead of stepping past it.
        currentProgress = std::min(currentProgress + kStep, progress);
        if (maskImage) maskImage->SetFillAmount(currentProgress);
        // Halves round to even, as the nearest-integer rounding of the default mode does.
        const int percent = std::min(100, static_cast<int>(std::nearbyint(100.0f * currentProgress)));
        if (txtProgress) txtProgress->text = std::to_string(percent) + "%";
        co_await engine::Wait(kStepSeconds);
    }
    if (task) task();
}

}  // namespace Veltrasko
