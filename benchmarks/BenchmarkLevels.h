#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "puzzle/ILevelSource.h"
#include "puzzle/content/LevelInfo.h"
#include "puzzle/content/LevelLayout.h"
#include "puzzle/content/StickmanColor.h"

namespace benchmarks {

// Hands the level screen the level a benchmark made.
class BenchLevelSource : public engine::Component, public Veltrasko::ILevelSource {
public:
    Veltrasko::LevelInfoPtr level;
    Veltrasko::LevelInfoPtr CurrentLevelInfo() const override { return level; }
    int32_t LevelIndex() const override { return 0; }
    int32_t SubLevelIndex() const override { return 0; }
};

// A queue of `length` stickmen in pairs of colours, so a third of one colour dropped at the head
// pops a run without setting off a chain through the whole queue.
inline Veltrasko::LevelInfoPtr PairsLevel(int length) {
    using Veltrasko::StickmanColor;
    auto level = std::make_shared<Veltrasko::LevelInfo>();
    level->moveCount = 1000;
    level->levelInfoData.resize(1);
    const StickmanColor pattern[] = {StickmanColor::Red, StickmanColor::Blue, StickmanColor::Green};
    for (int i = 0; i < length; ++i) {
        level->levelInfoData[0].stickmanData.stickmanColors.push_back(pattern[(i / 2) % 3]);
    }
    level->levelInfoData[0].stickmanData.targetColors = {StickmanColor::White};
    return level;
}

// A straight path with room for `slots` stickmen, three spawn points beside it and a camera above.
inline Veltrasko::LevelLayout StraightLayout(int slots) {
    Veltrasko::LevelLayout layout;
    layout.name = "bench";
    layout.path.points = {{0, 0, 0}, {0, 0, static_cast<float>(slots)}};
    layout.spawnPoints = {{-3, 0, 0}, {-3, 0, 2}, {-3, 0, 4}};
    layout.camera = {{0, 20, -10}, {0, 0, 5}, 60.0f};
    layout.dragSurface = {{0, 0, static_cast<float>(slots) * 0.5f}, {20, 0.1f, static_cast<float>(slots) + 10}};
    return layout;
}

}  // namespace benchmarks
