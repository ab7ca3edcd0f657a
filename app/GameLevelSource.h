#pragma once

#include "engine/core/Component.h"
#include "puzzle/ILevelSource.h"

// Hands the level chosen on the command line to the level screen until the
// level progression does.
class GameLevelSource : public engine::Component, public Veltrasko::ILevelSource {
public:
    Veltrasko::LevelInfoPtr levelInfo;
    int32_t levelIndex = 0;

    Veltrasko::LevelInfoPtr CurrentLevelInfo() const override { return levelInfo; }
    int32_t LevelIndex() const override { return levelIndex; }
    int32_t SubLevelIndex() const override { return 0; }
};
