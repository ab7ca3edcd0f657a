#include "ui/popups/LevelFailedPopup.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/challenges/ChallengeEvents.h"
#include "flow/levels/LevelManager.h"
#include "flow/wallet/GameManager.h"
#include "flow/wallet/IRewardedAds.h"

namespace Veltrasko {

void LevelFailedPopup::OnEnable() {
    if (buttonTryAgain) listening.Add(buttonTryAgain->onClick.AddListener([this] { TryAgainClicked(); }));
    if (buttonKeepPlaying) listening.Add(buttonKeepPlaying->onClick.AddListener([this] { KeepPlayingClicked(); }));
}

void LevelFailedPopup::OnDisable() { listening.DisconnectAll(); }

void LevelFailedPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    if (!setted) {
        setted = true;
        levelManager = LevelManager::Instance();
    }
    chosen = false;
    // A request of an earlier showing pays nothing into this one.
    adShowing = false;
    const bool canContinue = rewardedAds && rewardedAds->RewardedEnabled() && keepPlaying;
    if (buttonKeepPlaying) buttonKeepPlaying->GetSceneObject().SetActive(canContinue);
    if (!levelManager) {
        engine::Log::Error("[LevelFailedPopup] There is no LevelManager: the level is unknown.");
        return;
    }
    levelType = levelManager->currLevelType;
    levelIndex = levelManager->currLevelIndex;
    if (levelType == LevelType::Challenge) {
        if (textTryAgain) textTryAgain->text = kContinue;
        PublishChallengeFailed(levelIndex);
    } else if (textTryAgain) {
        textTryAgain->text = kTryAgain;
    }
}

void LevelFailedPopup::TryAgainClicked() {
    if (chosen) return;
    chosen = true;
    StartRoutine(TryAgainClickedAnim());
}

void LevelFailedPopup::KeepPlayingClicked() {
    if (chosen || !rewardedAds || !keepPlaying) return;
    chosen = true;
    adShowing = true;
    const uint32_t request = ++adRequest;
    engine::Handle<LevelFailedPopup> self = this;
    rewardedAds->ShowRewarded("continue", [self, request](bool rewarded) {
        if (self) self->AdvertisementClosed(request, rewarded);
    });
}

void LevelFailedPopup::AdvertisementClosed(uint32_t request, bool rewarded) {
    if (!adShowing || request != adRequest) return;  // late, or said twice
    adShowing = false;
    if (rewarded && keepPlaying && keepPlaying()) {
        Hide(true);
        return;
    }
    // Closed early, or the level could not go on: the player may choose again.
    chosen = false;
}

engine::Routine LevelFailedPopup::TryAgainClickedAnim() {
    Hide(true);
    if (const float wait = animDuration - 0.1f; wait > 0.0f) co_await engine::Wait(wait);
    if (levelType == LevelType::Challenge) {
        if (levelManager && levelManager->reports) {
            levelManager->reports->SendEvent("challenge", levelIndex + 1, "failed", "NULL");
        }
        if (GameManager* game = GameManager::Instance()) {
            game->ReturnToHome(false, levelType);
        } else {
            engine::Log::Error("[LevelFailedPopup] There is no GameManager to return home through.");
        }
        co_return;
    }
    if (levelManager) levelManager->LevelTryAgainClicked();
}

}  // namespace Veltrasko
