#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "flow/game/IMenuSystem.h"

namespace Veltrasko {

class CoinManager;
class MenuSystemUIController;

// The home menu as the game controller drives it: built once at start, refreshed after each
// level, shown on the way home and hidden while a level is played.
class MenuSystem : public engine::Component, public IMenuSystem {
public:
    // The leaderboard always has this many rows.
    static constexpr int32_t kLeaderboardUsers = 50;

    // ---- Set in the scene -----------------------------------------------------------------
    engine::Handle<MenuSystemUIController> menuSystemUIController;
    // The object shown and hidden; this one when not set.
    engine::Handle<engine::SceneObject> menuObject;

    // ---- State ------------------------------------------------------------------------------
    engine::Handle<CoinManager> coinManager;  // fetched at set-up
    int32_t currentLevel = 0;                 // the zero-based total level index shown

    void SetupSystem(int32_t levelIndex) override;
    void SetCurrentLevel(int32_t level, LevelType levelType, bool isCompleted) override;
    void UpdateSystem(int32_t level) override;
    void PlayStarAndCoinAnimation() override;
    void SetShown(bool shown) override;
    bool IsShown() const;
};

}  // namespace Veltrasko
