#pragma once

#include <cstdint>

#include "framework/GameConstants.h"

namespace Veltrasko {

// What the game controller asks of the home menu, which lives in a layer that builds on this one.
class IMenuSystem {
public:
    virtual ~IMenuSystem() = default;
    // The first build of the menu, for the zero-based total level index.
    virtual void SetupSystem(int32_t levelIndex) = 0;
    // After returning home from a level.
    virtual void SetCurrentLevel(int32_t level, LevelType levelType, bool isCompleted) = 0;
    // A refresh while the menu is hidden, after a level is cleared.
    virtual void UpdateSystem(int32_t level) = 0;
    // The coins won fly to the menu's counter.
    virtual void PlayStarAndCoinAnimation() = 0;
    // Shows or hides the whole menu (its object is active only while it shows).
    virtual void SetShown(bool shown) = 0;
};

}  // namespace Veltrasko
