#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Veltrasko {

enum class LevelProgressType { completed = 0, current = 1, locked = 2 };

// One numbered marker of the level strip: finished, current or locked.
class LevelProgressItem : public engine::Component {
public:
    static constexpr float kPopDuration = 1.0f;

    // ---- Set in the template -------------------------------------------------------
    // Each image is shown by activating its object, so an image may carry artwork of its own.
    engine::Handle<engine::Image> imageCompleted;
    engine::Handle<engine::Image> imageCurr;
    engine::Handle<engine::Image> imageLock;
    engine::Handle<engine::Text> textLevelNum;

    // ---- State -----------------------------------------------------------------------
    LevelProgressType levelProgressType = LevelProgressType::locked;
    int32_t levelNum = 0;  // one-based level number shown

    void SetItem(int32_t number, LevelProgressType type);
    void SetItem(int32_t number);
    void SetItem(LevelProgressType type);
    // Writes levelNum in decimal.
    void SetTextLevel();
    // Switches on the images of the type (never off: see DisableAllImages).
    void SetImageProgress();
    void DisableAllImages();
    // The pop of a marker that has just become current.
    void SetItemAsCurrent();
};

}  // namespace Veltrasko
