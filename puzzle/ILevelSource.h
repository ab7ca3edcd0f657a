#pragma once

#include <cstdint>

#include "puzzle/content/LevelInfo.h"

namespace Veltrasko {

// What a level screen reads when it starts: the definition the level progression selected
// last and where in it the player is. The level progression implements it.
class ILevelSource {
public:
    virtual ~ILevelSource() = default;

    // The definition of the level being played; null when none was selected.
    virtual LevelInfoPtr CurrentLevelInfo() const = 0;
    // The level's position in the current pass.
    virtual int32_t LevelIndex() const = 0;
    // The zero-based sub-level being played.
    virtual int32_t SubLevelIndex() const = 0;
};

}  // namespace Veltrasko
