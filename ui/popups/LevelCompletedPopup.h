#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "framework/GameConstants.h"
#include "framework/popups/Popup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Veltrasko {

class IRewardedAds;
class LevelManager;

// The popup "level_completed": the level's title and coin reward, a claim and a double claim.
// The game controller has already paid the reward when it opens (LevelManager::creditedRewardCoin),
// so a claim adds only what its multiplier puts on top, then leads into the next level or home.
class LevelCompletedPopup : public Popup {
public:
    static constexpr const char* kLevelTitle = "LEVEL COMPLETE!";
    static constexpr const char* kChallengeTitle = "CHALLENGE COMPLETE!";

    // ---- Set in the scene ------------------------------------------------------
    engine::Handle<engine::Text> textTitle;
    engine::Handle<engine::Text> textCoinReward;
    engine::Handle<engine::Button> buttonClaim;
    // Shown only while a rewarded advertisement can be shown.
    engine::Handle<engine::Button> buttonClaimDouble;
    // Not owned; null: rewarded advertisements are off.
    IRewardedAds* rewardedAds = nullptr;
    // The coin reward of a challenge by its index; empty: challenges pay nothing.
    std::function<int32_t(int32_t challengeIndex)> challengeRewardCoin;

    // ---- State -----------------------------------------------------------------
    engine::Handle<LevelManager> levelManager;  // fetched on the first showing
    bool setted = false;                        // the first showing's set-up is done
    LevelType levelType = LevelType::Normal;
    int32_t levelIndex = 0;
    int32_t rewardCoinCount = 0;  // coins per multiplier unit

    // The back action leaves it open: it is the only way on from a finished level.
    LevelCompletedPopup() { closeOnBack = false; }

    // ---- Hooks -------------------------------------------------------------------
    // Reads the level just finished, sets the title and the reward, shows the double claim when a
    // rewarded advertisement can be shown; a challenge publishes CHALLENGE_COMPLETED.
    void OnShowing(const PopupData& inData) override;

    // ---- Claiming ------------------------------------------------------------------
    // Once per showing: pays multiplier × the reward less what was already paid, starts the coin
    // flight, closes and moves on.
    void ReturnToHome(int multiplier);

    // ---- Lifecycle -------------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ReturnToHomeAnim(int multiplier);
    void Pay(int multiplier);
    void MoveOn();

    bool claimed = false;  // this showing's claim was taken
    engine::Connections listening;
};

}  // namespace Veltrasko
