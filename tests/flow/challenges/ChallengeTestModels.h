#pragma once

#include <memory>
#include <string>
#include <vector>

#include "flow/challenges/ChallengeModel.h"

namespace challenge_test {

// Challenges "c0", "c1"... each of one sub-level, reachable from level 3 + 2i, priced 100 (i+1)
// and paying 50 more than their price, played in the layout "layout<i>".
inline std::vector<Veltrasko::ChallengeModel> Challenges(std::size_t count) {
    std::vector<Veltrasko::ChallengeModel> models;
    for (std::size_t i = 0; i < count; ++i) {
        Veltrasko::ChallengeModel model;
        const auto n = static_cast<int32_t>(i);
        model.levelReach = 3 + 2 * n;
        model.priceCount = 100 * (n + 1);
        model.rewardCount = 100 * (n + 1) + 50;
        model.levelScreen = "layout" + std::to_string(i);
        auto info = std::make_shared<Veltrasko::LevelInfo>();
        info->name = "c" + std::to_string(i);
        info->moveCount = 7;
        info->levelInfoData.emplace_back();
        model.levelInfo = info;
        models.push_back(model);
    }
    return models;
}

}  // namespace challenge_test
