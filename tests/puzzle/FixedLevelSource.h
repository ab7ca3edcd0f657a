#pragma once

#include "engine/core/Component.h"
#include "puzzle/ILevelSource.h"

namespace testing_support {

// A level source that always hands out one level, for a level screen built outside the game flow.
class FixedLevelSource : public engine::Component, public Veltrasko::ILevelSource {
public:
    Veltrasko::LevelInfoPtr level;
    int32_t subLevel = 0;
    Veltrasko::LevelInfoPtr CurrentLevelInfo() const override { return level; }
    int32_t LevelIndex() const override { return 0; }
    int32_t SubLevelIndex() const override { return subLevel; }
};

}  // namespace testing_support
