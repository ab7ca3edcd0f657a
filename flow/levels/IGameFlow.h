#pragma once

#include <cstdint>

#include "framework/GameConstants.h"

namespace Veltrasko {

// What the level progression asks of the game flow controller and the scene's switches. The
// controller implements it; until one is set the progression only keeps its indices.
class IGameFlow {
public:
    virtual ~IGameFlow() = default;

    // The build has a home menu (the scene switch).
    virtual bool MenuSystemActive() const = 0;
    // Shows the home menu, built for the level.
    virtual void SetupMenuSystem(int32_t levelIndex) = 0;
    // Clears the old level and creates the level screen for index of levelType.
    virtual void SetupGame(int32_t index, LevelType levelType) = 0;
    // Leaves the level and refreshes the hidden home menu.
    virtual void SystemUpdate() = 0;
    // Clears the result guard, so the next level's result is handled.
    virtual void ClearLevelCheck() = 0;
};

}  // namespace Veltrasko
