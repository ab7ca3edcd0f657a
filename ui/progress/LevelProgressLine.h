#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

namespace Veltrasko {

// The connector between two markers of the level strip, filled once the first is finished.
class LevelProgressLine : public engine::Component {
public:
    static constexpr float kFillDelay = 0.3f;
    static constexpr float kFillDuration = 0.5f;

    engine::Handle<engine::Image> imageProgress;  // a filled image, 0 to 1
    // Zero-based level indices: the line joins startLevelIndex to endLevelIndex.
    int32_t startLevelIndex = 0;
    int32_t endLevelIndex = 0;
    int32_t currLevelIndex = 0;

    // A line that starts before the current level is full; others keep the template's fill.
    void SetLine(int32_t start, int32_t end, int32_t current);
    // Fills from 0 to 1 in 0.5 s after 0.3 s.
    void SetLineProgress();
    void SetLineProgress(float amount);
};

}  // namespace Veltrasko
