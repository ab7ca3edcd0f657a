#include "ui/challenges/ChallengeController.h"

#include <string>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Scrollbar.h"
#include "flow/challenges/ChallengeManager.h"
#include "framework/GameConstants.h"
#include "framework/Logger.h"
#include "framework/popups/PopupManager.h"
#include "ui/challenges/ChallengeItem.h"
#include "ui/menu/MenuEvents.h"

namespace Veltrasko {

namespace {
constexpr const char* kLogTag = "ChallengeController";
}

void ChallengeController::CreateChallenges(int32_t level) {
    if (!challengeManager && ChallengeManager::Exists()) challengeManager = ChallengeManager::Instance();
    ChallengeManager* manager = challengeManager.Get();
    if (!manager) {
        Logger::LogWarning(kLogTag, "There is no ChallengeManager; the challenge list stays empty");
        return;
    }
    if (!content || !challengeItem.IsValid()) {
        Logger::LogWarning(kLogTag, "There is no card or no list to put the challenges in");
        return;
    }
    // Built again (a second set-up of the menu): the old cards go first.
    for (const engine::Handle<ChallengeItem>& old : challengeItems) {
        if (ChallengeItem* item = old.Get()) engine::Destroy(&item->GetSceneObject());
    }
    challengeItems.clear();
    starting = false;
    const std::vector<ChallengeModel>& models = manager->GetChallenges();
    for (std::size_t i = 0; i < models.size(); ++i) {
        engine::SceneObject* card = engine::Instantiate(challengeItem, content.Get());
        ChallengeItem* item = card ? card->GetComponent<ChallengeItem>() : nullptr;
        if (!item) {
            Logger::LogError(kLogTag, "The card template \"" + challengeItem.Name() + "\" has no ChallengeItem");
            if (card) engine::Destroy(card);
            continue;
        }
        item->controller = this;
        item->rewardedAds = rewardedAds;
        item->SetItem(*manager, static_cast<int32_t>(i) + 1, level + 1);
        challengeItems.emplace_back(item);
    }
    // The list lays itself out during the frame; its top is known at the end of it.
    if (!StartRoutine(ShowTopAndCount())) {
        ShowTop();
        NotificationCount();
    }
}

engine::Routine ChallengeController::ShowTopAndCount() {
    co_await engine::EndOfFrame();
    ShowTop();
    NotificationCount();
}

void ChallengeController::ShowTop() {
    if (engine::Scrollbar* bar = scrollbar.Get()) bar->SetValue(1.0f);
}

void ChallengeController::UpdateChallenges(int32_t level) {
    if (challengeItems.empty()) return;
    for (const engine::Handle<ChallengeItem>& handle : challengeItems) {
        if (ChallengeItem* item = handle.Get()) item->SetItem(level + 1);
    }
    NotificationCount();
}

void ChallengeController::NotificationCount() {
    if (challengeItems.empty()) return;
    notificationCounter = 0;
    for (const engine::Handle<ChallengeItem>& handle : challengeItems) {
        if (const ChallengeItem* item = handle.Get(); item && item->IsAvailable()) ++notificationCounter;
    }
    ChallengeManager* manager = challengeManager.Get();
    if (notificationCounter > 0 && manager && !manager->challenge_unlock_showed) {
        manager->challenge_unlock_showed = true;
        if (PopupManager::Exists()) {
            PopupManager::Instance()->Show(std::string(PopupIdName(PopupId::challenge_unlock)));
        }
    }
    PublishBottombarNotificationCount(std::string(ScreenIDName(ScreenID::Challenge)), notificationCounter);
}

}  // namespace Veltrasko
