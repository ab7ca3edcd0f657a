#include "ui/progress/LevelProgressLine.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Veltrasko {

void LevelProgressLine::SetLine(int32_t start, int32_t end, int32_t current) {
    startLevelIndex = start;
    endLevelIndex = end;
    currLevelIndex = current;
    if (startLevelIndex < currLevelIndex) SetLineProgress(1.0f);
}

void LevelProgressLine::SetLineProgress() {
    if (!imageProgress) return;
    engine::Handle<engine::Image> image = imageProgress;
    engine::Tweens::Value(0.0f, 1.0f, kFillDuration,
                          [image](float value) {
                              if (image) image->SetFillAmount(value);
                          })
        ->SetDelay(kFillDelay)
        ->SetEase(engine::Ease::Linear)
        ->SetOwner(*this);
}

void LevelProgressLine::SetLineProgress(float amount) {
    if (imageProgress) imageProgress->SetFillAmount(amount);
}

}  // namespace Veltrasko
