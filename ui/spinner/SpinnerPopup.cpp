#include "ui/spinner/SpinnerPopup.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/spinner/SpinnerManager.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/GameManager.h"
#include "flow/wallet/IRewardedAds.h"
#include "framework/GameConstants.h"
#include "framework/Logger.h"
#include "framework/popups/PopupManager.h"
#include "ui/spinner/SpinnerPrize.h"
#include "ui/spinner/SpinnerWheel.h"

namespace Veltrasko {

namespace {

constexpr const char* kLogTag = "SpinnerPopup";

void SetShown(const engine::Handle<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->GetSceneObject().SetActive(shown);
}

std::string Id(PopupId id) { return std::string(PopupIdName(id)); }

}  // namespace

// ---- The rules --------------------------------------------------------------------------------

float SpinnerPopup::TotalChance(const std::vector<SpinnerPrizeModel>& prizes) {
    float total = 0.0f;
    for (const SpinnerPrizeModel& prize : prizes) total += std::max(prize.chance, 0.0f);
    return total;
}

int SpinnerPopup::WinnerForDraw(const std::vector<SpinnerPrizeModel>& prizes, float r) {
    float s = 0.0f;
    int lastPositive = -1;
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        const float chance = std::max(prizes[i].chance, 0.0f);
        if (chance <= 0.0f) continue;
        if (s <= r && r < s + chance) return static_cast<int>(i);
        s += chance;
        lastPositive = static_cast<int>(i);
    }
    // Only a draw of the whole total (or beyond it, by rounding) is left.
    return lastPositive;
}

float SpinnerPopup::TargetAngle(float angle, int offset, int turns) {
    float a = angle + static_cast<float>(offset);
    if (a < 0.0f) a += 360.0f;
    return a + 360.0f * static_cast<float>(turns);
}

int SpinnerPopup::EffectiveAngleOffset() const {
    int gap = 360;
    std::vector<int> angles;
    for (const SpinnerPrizeModel& prize : prizeModels) angles.push_back(prize.angle);
    std::sort(angles.begin(), angles.end());
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const int next = i + 1 < angles.size() ? angles[i + 1] : angles.front() + 360;
        if (next > angles[i]) gap = std::min(gap, next - angles[i]);
    }
    // Offsets run from -offset to offset - 1; both ends stay strictly inside half the gap.
    return std::clamp(angleOffset, 0, std::max(0, (gap - 1) / 2));
}

int SpinnerPopup::SelectWinner() {
    const float total = TotalChance(prizeModels);
    if (!(total > 0.0f)) {
        Logger::LogWarning(kLogTag, "The prizes' chances add up to 0; there is no prize to win.");
        return -1;
    }
    return WinnerForDraw(prizeModels, engine::Random::Range(0.0f, total));
}

float SpinnerPopup::SetWinAngle(float winnerAngle) {
    const int offset = EffectiveAngleOffset();
    const int j = offset > 0 ? engine::Random::Range(-offset, offset) : 0;
    const int k = engine::Random::Range(kMinTurns, kMaxTurns + 1);
    return TargetAngle(winnerAngle, j, k);
}

// ---- Showing ----------------------------------------------------------------------------------

void SpinnerPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    if (!spinnerManager && SpinnerManager::Exists()) spinnerManager = SpinnerManager::Instance();
    if (!setted) {
        setted = true;
        SetPrizes();
    }
    SetButtons();
    SetButtonsInteractable(true);
    spinning = false;
    closeOnBack = true;
    SpinnerManager* manager = spinnerManager.Get();
    const bool free = manager && manager->FreeReady();
    SetShown(buttonFree, free);
    SetShown(buttonCurrency, !free);
    SetShown(buttonAd, !free && rewardedAds && rewardedAds->RewardedEnabled());
    if (engine::Text* cost = textSpinCost.Get()) cost->text = std::to_string(manager ? manager->spinCost : 0);
    if (engine::Text* diamonds = textDiamondCount.Get()) {
        const int count = GameManager::Exists() ? GameManager::Instance()->NumDiamonds() : 0;
        diamonds->text = GameManager::AbbreviateNumber2(static_cast<float>(count));
    }
    if (SpinnerWheel* wheel = spinner.Get()) wheel->ResetTurn();
}

void SpinnerPopup::SetPrizes() {
    SpinnerManager* manager = spinnerManager.Get();
    if (!manager) {
        Logger::LogWarning(kLogTag, "There is no spinner manager; the wheel has no prizes.");
        return;
    }
    prizeModels = manager->GetPrizes();
    if (prizeItems.size() != prizeModels.size()) {
        Logger::LogWarning(kLogTag, "The wheel has " + std::to_string(prizeItems.size()) + " slots for " +
                                        std::to_string(prizeModels.size()) + " prizes.");
    }
    std::vector<float> angles;
    for (std::size_t i = 0; i < prizeModels.size(); ++i) {
        angles.push_back(static_cast<float>(prizeModels[i].angle));
        if (i < prizeItems.size()) {
            if (SpinnerPrize* item = prizeItems[i].Get()) {
                item->Set(prizeModels[i]);
                item->GetSceneObject().SetActive(true);
            }
        }
    }
    for (std::size_t i = prizeModels.size(); i < prizeItems.size(); ++i) {
        if (SpinnerPrize* item = prizeItems[i].Get()) item->GetSceneObject().SetActive(false);
    }
    if (SpinnerWheel* wheel = spinner.Get()) wheel->SetSlots(std::move(angles));
}

void SpinnerPopup::SetButtons() {
    if (buttonListeners.Size() > 0) return;
    auto wire = [this](const engine::Handle<engine::Button>& button, void (SpinnerPopup::*action)()) {
        if (engine::Button* b = button.Get())
            buttonListeners.Add(b->onClick.AddListener([this, action] { (this->*action)(); }));
    };
    wire(buttonFree, &SpinnerPopup::FreeClicked);
    wire(buttonCurrency, &SpinnerPopup::CurrencyClicked);
    wire(buttonAd, &SpinnerPopup::AdClicked);
    if (engine::Button* hide = buttonHide.Get()) {
        buttonListeners.Add(hide->onClick.AddListener([this] {
            if (!spinning) Hide(true);
        }));
    }
}

void SpinnerPopup::SetButtonsInteractable(bool interactable) {
    for (const auto* button : {&buttonHide, &buttonAd, &buttonCurrency, &buttonFree}) {
        if (engine::Button* b = button->Get()) b->interactable = interactable;
    }
}

void SpinnerPopup::OnDisable() {
    buttonListeners.DisconnectAll();
    Popup::OnDisable();
}

// ---- Paying -----------------------------------------------------------------------------------

bool SpinnerPopup::CanSpin() {
    if (spinning || state == State::Hidden || state == State::Hidding) return false;
    if (!spinner) {
        Logger::LogWarning(kLogTag, "There is no wheel to spin.");
        return false;
    }
    if (!(TotalChance(prizeModels) > 0.0f)) {
        Logger::LogWarning(kLogTag, "The prizes' chances add up to 0; there is no prize to win.");
        return false;
    }
    return true;
}

void SpinnerPopup::FreeClicked() {
    SpinnerManager* manager = spinnerManager.Get();
    if (!manager || !manager->FreeReady() || !CanSpin()) return;
    manager->FreeUsed();
    SpinTheSpinner();
}

void SpinnerPopup::CurrencyClicked() {
    SpinnerManager* manager = spinnerManager.Get();
    if (!manager || !CanSpin()) return;
    const int cost = manager->spinCost;
    CoinManager* coins = CoinManager::Exists() ? CoinManager::Instance() : nullptr;
    if (!coins || coins->GetCoinCount() < cost) {
        if (PopupManager::Exists()) PopupManager::Instance()->Show(Id(PopupId::spinnerNotEnough));
        return;
    }
    coins->AddCoin(-cost);
    coins->SetCoinCounter(-cost);
    SpinTheSpinner();
}

void SpinnerPopup::AdClicked() {
    if (!CanSpin()) return;
    if (!rewardedAds || !rewardedAds->RewardedEnabled()) {
        Logger::LogWarning(kLogTag, "Rewarded advertisements are off; no spin to give.");
        return;
    }
    adControl = false;
    engine::Handle<SpinnerPopup> self(this);
    rewardedAds->ShowRewarded("spinner", [self](bool rewarded) {
        SpinnerPopup* popup = self.Get();
        if (!popup) return;
        if (rewarded) popup->OnAdRewardGranted();
        popup->OnAdClosed();
    });
}

void SpinnerPopup::OnAdRewardGranted() {
    if (adGranted) return;
    adGranted = true;
    AdRewardGranted.Invoke();
}

void SpinnerPopup::OnAdClosed() {
    if (!adGranted || adControl) return;
    adControl = true;
    AdClosed.Invoke();
    if (CanSpin()) SpinTheSpinner();
}

void SpinnerPopup::OnAdFailed() {
    if (AdFailed.ListenerCount() == 0) return;
    AdFailed.Invoke();
    Hide(true);
}

// ---- Spinning ---------------------------------------------------------------------------------

void SpinnerPopup::SpinTheSpinner() {
    SpinnerWheel* wheel = spinner.Get();
    if (spinning || !wheel) return;
    SetButtonsInteractable(false);
    winner = SelectWinner();
    if (winner < 0) {
        SetButtonsInteractable(true);
        return;
    }
    spinning = true;
    closeOnBack = false;
    const float target = SetWinAngle(static_cast<float>(prizeModels[static_cast<std::size_t>(winner)].angle));
    engine::Handle<SpinnerWheel> turned(wheel);
    engine::Handle<SpinnerPopup> self(this);
    engine::Tweens::Value(wheel->Angle(), target, kSpinDuration,
                          [turned](float value) {
                              if (SpinnerWheel* w = turned.Get()) w->SetAngle(value);
                          })
        ->SetEase(spinnerCurve)
        ->SetOwner(*this)
        ->OnComplete([self] {
            if (SpinnerPopup* popup = self.Get()) popup->SpinEnded();
        });
}

void SpinnerPopup::SpinEnded() {
    spinning = false;
    closeOnBack = true;
    if (winner < 0 || static_cast<std::size_t>(winner) >= prizeModels.size()) return;
    if (!PopupManager::Exists()) {
        Logger::LogError(kLogTag, "There is no popup manager to show the prize.");
        SetButtonsInteractable(true);
        return;
    }
    PopupManager::Instance()->Show(Id(PopupId::spinnerPrize), PopupData{prizeModels[static_cast<std::size_t>(winner)]});
}

}  // namespace Veltrasko
