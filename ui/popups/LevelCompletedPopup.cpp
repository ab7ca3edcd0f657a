#include "ui/popups/LevelCompletedPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/challenges/ChallengeEvents.h"
#include "flow/game/SystemManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/GameManager.h"
#include "flow/wallet/IRewardedAds.h"

namespace Veltrasko {

void LevelCompletedPopup::OnEnable() {
    if (buttonClaim) listening.Add(buttonClaim->onClick.AddListener([this] { ReturnToHome(1); }));
    if (buttonClaimDouble) listening.Add(buttonClaimDouble->onClick.AddListener([this] { ReturnToHome(2); }));
}

void LevelCompletedPopup::OnDisable() { listening.DisconnectAll(); }

void LevelCompletedPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    if (!setted) {
        setted = true;
        levelManager = LevelManager::Instance();
    }
    claimed = false;
    // A double claim with no advertisement behind it would lead nowhere the build offers.
    const bool rewarded = rewardedAds && rewardedAds->RewardedEnabled();
    if (buttonClaimDouble) buttonClaimDouble->GetSceneObject().SetActive(rewarded);
    if (!levelManager) {
        engine::Log::Error("[LevelCompletedPopup] There is no LevelManager: the level and its reward are unknown.");
        return;
    }
    levelType = levelManager->currLevelType;
    levelIndex = levelManager->currLevelIndex;
    if (levelType == LevelType::Challenge) {
        if (textTitle) textTitle->text = kChallengeTitle;
        rewardCoinCount = challengeRewardCoin ? challengeRewardCoin(levelIndex) : 0;
        PublishChallengeCompleted(levelIndex);
    } else if (levelType == LevelType::Normal) {
        if (textTitle) textTitle->text = kLevelTitle;
        rewardCoinCount = levelManager->GetLevelRewardCoin();
    }
    if (textCoinReward) textCoinReward->text = std::to_string(rewardCoinCount);
}

void LevelCompletedPopup::ReturnToHome(int multiplier) {
    // Both buttons stay tappable until the fade-out takes them away: only the first tap counts.
    if (claimed) return;
    claimed = true;
    StartRoutine(ReturnToHomeAnim(multiplier));
}

void LevelCompletedPopup::Pay(int multiplier) {
    int32_t credited = 0;
    if (levelManager) {
        credited = levelManager->creditedRewardCoin;
        levelManager->creditedRewardCoin = 0;
    }
    const int32_t owed = std::max(0, multiplier * rewardCoinCount - credited);
    CoinManager* coins = CoinManager::Instance();
    if (!coins) {
        engine::Log::Error("[LevelCompletedPopup] There is no CoinManager: " + std::to_string(owed) +
                           " coins were not paid.");
        return;
    }
    if (owed > 0) coins->AddCoin(owed);
    // The credited part was paid without being shown: the flight shows it with the rest.
    coins->PlayAddCoinAnimation();
}

engine::Routine LevelCompletedPopup::ReturnToHomeAnim(int multiplier) {
    Pay(multiplier);
    Hide(true);
    // Moving on just before the fade ends; a popup that fades in no time moves on at once.
    if (const float wait = animDuration - 0.1f; wait > 0.0f) co_await engine::Wait(wait);
    MoveOn();
}

void LevelCompletedPopup::MoveOn() {
    ILevelReports* reports = levelManager ? levelManager->reports : nullptr;
    const bool challenge = levelType == LevelType::Challenge;
    if (SystemManager::IsMenuSystemActive()) {
        if (reports) {
            if (challenge) {
                reports->SendEvent("challenge", levelIndex + 1, "completed", "NULL");
            } else {
                reports->SendLevelEndEvent(levelIndex + 1);
            }
        }
        if (SystemManager::IsEveryTimeReturnToHome() || challenge) {
            if (GameManager* game = GameManager::Instance()) {
                game->ReturnToHome(true, levelType);
            } else {
                engine::Log::Error("[LevelCompletedPopup] There is no GameManager to return home through.");
            }
            return;
        }
        if (levelType == LevelType::Normal && levelManager) levelManager->LevelNextClicked(true);
        return;
    }
    if (reports) reports->SendLevelEndEvent(levelIndex + 1);
    if (levelManager) levelManager->LevelNextClicked(true);
}

}  // namespace Veltrasko
