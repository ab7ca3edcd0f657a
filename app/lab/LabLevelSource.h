#pragma once

#include "engine/core/Component.h"
#include "puzzle/ILevelSource.h"

// Hands the scenario's level to the level screen, as the level progression
// does in the game.
class LabLevelSource : public engine::Component, public Veltrasko::ILevelSource {
public:
    Veltrasko::LevelInfoPtr levelInfo;
    int32_t subLevelIndex = 0;

    Veltrasko::LevelInfoPtr CurrentLevelInfo() const override { return levelInfo; }
    int32_t LevelIndex() const override { return 0; }
    int32_t SubLevelIndex() const override { return subLevelIndex; }
};
