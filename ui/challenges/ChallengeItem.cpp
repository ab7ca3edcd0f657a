#include "ui/challenges/ChallengeItem.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/math/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/challenges/ChallengeManager.h"
#include "flow/game/GameEvents.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/HeartManager.h"
#include "flow/wallet/IRewardedAds.h"
#include "framework/GameConstants.h"
#include "framework/Logger.h"
#include "framework/animation/UIAnimationManager.h"
#include "framework/popups/PopupManager.h"
#include "framework/save/SaveManager.h"
#include "ui/challenges/ChallengeController.h"

namespace Veltrasko {

namespace {
constexpr const char* kLogTag = "ChallengeItem";
}

// ---- Filling ----------------------------------------------------------------------------------

void ChallengeItem::SetItem(ChallengeManager& challengeManager, int32_t order, int32_t level) {
    manager = &challengeManager;
    SetOrder(order);
    const ChallengeModel* model = Model();
    if (!model) {
        Logger::LogWarning(kLogTag, "There is no challenge " + std::to_string(order - 1) + " to show");
        return;
    }
    if (model->IsEnabled()) {
        SetUIAsEnable();
    } else {
        SetUIAsDisable(level);
    }
}

void ChallengeItem::SetItem(int32_t level) {
    ChallengeModel* model = Model();
    if (!model) return;
    if (model->IsEnabled()) {
        SetUIAsEnable();
        return;
    }
    if (model->ReachableAt(level)) {
        model->state = ChallengeState::OnSale;
        Show(reachLevelContainer, false);
        SetUIAsDisable(level);
    }
}

void ChallengeItem::SetOrder(int32_t order) {
    orderNum = order;
    SetText(orderText, std::to_string(order));
}

ChallengeModel* ChallengeItem::Model() const {
    ChallengeManager* challenges = manager.Get();
    return challenges ? challenges->GetChallenge(orderNum - 1) : nullptr;
}

bool ChallengeItem::IsAvailable() const {
    const ChallengeModel* model = Model();
    if (!model) return false;
    switch (model->state) {
        case ChallengeState::New:
        case ChallengeState::OnSale: return true;
        // The first build shows the buy button of a reachable challenge before any refresh
        // puts it on sale; the badge counts what the card shows.
        case ChallengeState::ReachLevel: return model->ReachableAt(shownLevel);
        case ChallengeState::Completed:
        case ChallengeState::Failed: return false;
    }
    return false;
}

void ChallengeItem::DisableContainers() {
    for (const auto* container : {&enableContainer, &infoContainer, &rewardContainer, &bestInfoContainer, &newContainer,
                                  &replayContainer, &disableContainer, &reachLevelContainer, &newChallengeContainer}) {
        Show(*container, false);
    }
    if (engine::Text* text = playText.Get()) text->GetSceneObject().SetActive(false);
}

void ChallengeItem::SetUIAsDisable(int32_t level) {
    shownLevel = level;
    const ChallengeModel* model = Model();
    if (!model) return;
    DisableContainers();
    if (engine::Image* image = background.Get()) image->SetColor(bgGray);
    Show(disableContainer, true);
    if (!model->ReachableAt(level)) {
        Show(reachLevelContainer, true);
        SetText(reachLevelText, std::to_string(model->levelReach));
        // Nothing to press on a locked card.
        if (engine::Button* button = buttonAction.Get()) button->GetSceneObject().SetActive(false);
        actionListener.Disconnect();
        return;
    }
    Show(newChallengeContainer, true);
    SetText(newChallengeText, std::to_string(model->priceCount));
    SetButtonAction([this] { Buy(); });
}

void ChallengeItem::SetUIAsEnable() {
    const ChallengeModel* model = Model();
    if (!model) return;
    DisableContainers();
    if (engine::Image* image = background.Get()) image->SetColor(bgBlue);
    Show(enableContainer, true);
    engine::Image* icon = iconMain.Get();
    switch (model->state) {
        case ChallengeState::Failed:
            if (icon) icon->sprite = iconFailed;
            Show(infoContainer, true);
            SetText(infoText, kFailedInfo);
            if (engine::Text* text = infoText.Get()) text->SetColor(failedInfoColor);
            Show(rewardContainer, true);
            SetText(rewardText, std::to_string(model->rewardCount));
            Show(replayContainer, true);
            SetButtonAction([this] { Play(kReplayHeartCost); });
            break;
        case ChallengeState::Completed:
            if (icon) icon->sprite = iconCompleted;
            Show(infoContainer, true);
            SetText(infoText, kBestInfo);
            if (engine::Text* text = infoText.Get()) text->SetColor(bestInfoColor);
            Show(bestInfoContainer, true);
            SetText(bestInfoText, kBestInfoText);
            Show(replayContainer, true);
            SetButtonAction([this] { Play(kReplayHeartCost); });
            break;
        case ChallengeState::New:
            if (icon) icon->sprite = iconNew;
            Show(rewardContainer, true);
            SetText(rewardText, std::to_string(model->rewardCount));
            if (engine::Text* text = playText.Get()) text->GetSceneObject().SetActive(true);
            Show(newContainer, true);
            SetButtonAction([this] { Play(0); });
            break;
        case ChallengeState::ReachLevel:
        case ChallengeState::OnSale: break;
    }
}

void ChallengeItem::SetButtonAction(std::function<void()> action) {
    engine::Button* button = buttonAction.Get();
    if (!button) return;
    // Move-assigning takes the old listener out: one tap, one action.
    actionListener = button->onClick.AddListener(std::move(action));
    button->GetSceneObject().SetActive(true);
}

// ---- Actions ----------------------------------------------------------------------------------

void ChallengeItem::Buy() { StartRoutine(BuyTheChallenge()); }

void ChallengeItem::Play(int32_t heartCost) { StartRoutine(PlayTheChallenge(heartCost)); }

engine::Routine ChallengeItem::BuyTheChallenge() {
    ChallengeModel* model = Model();
    CoinManager* coins = CoinManager::Exists() ? CoinManager::Instance() : nullptr;
    if (!model || !canClick) co_return;
    if (!coins) {
        Logger::LogWarning(kLogTag, "There is no CoinManager to pay for a challenge with");
        co_return;
    }
    const int32_t price = model->priceCount;
    if (coins->GetCoinCount() < price) co_return;
    canClick = false;
    PressEffect(true);
    co_await engine::Wait(kActionDelay);
    // Paid only now, together with the purchase, so a card that goes away meanwhile costs nothing.
    model = Model();
    coins = CoinManager::Exists() ? CoinManager::Instance() : nullptr;
    canClick = true;
    if (!model || !coins || coins->GetCoinCount() < price) co_return;
    coins->AddCoin(-price);
    coins->SetCoinCounter(-price);
    model->state = ChallengeState::New;
    SetUIAsEnable();
    // The coins and the purchase are written together: a game closed now loses neither.
    if (SaveManager::Exists()) SaveManager::Instance()->Save();
}

engine::Routine ChallengeItem::PlayTheChallenge(int32_t heartCost) {
    // A tap on a card that is starting, or while another is, is a second tap: nothing to do.
    if (!canClick || (controller && controller->IsStarting())) co_return;
    const ChallengeModel* model = Model();
    if (!model) co_return;
    HeartManager* hearts = HeartManager::Exists() ? HeartManager::Instance() : nullptr;
    const int32_t balance = hearts ? hearts->GetHeartCount() : 0;
    if (heartCost > 0 && (!hearts || balance < heartCost)) {
        // Short of hearts: the heart popup offers one for an advertisement, when there are any.
        if (rewardedAds && rewardedAds->RewardedEnabled() && PopupManager::Exists()) {
            PopupManager::Instance()->Show(std::string(PopupIdName(PopupId::heart_get)));
        }
        co_return;
    }
    canClick = false;
    starting = true;
    if (ChallengeController* list = controller.Get()) list->SetStarting(true);
    PressEffect(false);
    co_await engine::Wait(kActionDelay);
    canClick = true;
    starting = false;
    if (ChallengeController* list = controller.Get()) list->SetStarting(false);
    hearts = HeartManager::Exists() ? HeartManager::Instance() : nullptr;
    if (heartCost > 0) {
        if (!hearts || hearts->GetHeartCount() < heartCost) co_return;
        hearts->AddHeart(-heartCost);
        hearts->SetHeartCounter(-heartCost);
    }
    PublishChallengePlayClicked(orderNum - 1);
}

void ChallengeItem::PressEffect(bool buying) {
    if (!UIAnimationManager::Exists()) return;
    UIAnimationManager::Instance()->AnimationScale(GetSceneObject().GetTransform(), kPressOffset, kPressSeconds,
                                                   buying ? engine::Ease::OutBack : engine::Ease::InBack);
}

// ---- Helpers ----------------------------------------------------------------------------------

void ChallengeItem::SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* label = text.Get()) label->text = value;
}

void ChallengeItem::Show(const engine::Handle<engine::SceneObject>& container, bool shown) {
    if (engine::SceneObject* object = container.Get()) object->SetActive(shown);
}

// ---- Lifecycle --------------------------------------------------------------------------------

void ChallengeItem::OnDisable() {
    // The routines stop here; a card left waiting would never take a tap again.
    canClick = true;
    if (starting) {
        starting = false;
        if (ChallengeController* list = controller.Get()) list->SetStarting(false);
    }
}

}  // namespace Veltrasko
