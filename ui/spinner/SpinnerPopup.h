#pragma once

#include <memory>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/math/Curve.h"
#include "engine/ui/Event.h"
#include "flow/spinner/SpinnerPrizeModel.h"
#include "framework/popups/Popup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Veltrasko {

class IRewardedAds;
class SpinnerManager;
class SpinnerPrize;
class SpinnerWheel;

// The popup "spinner": the prize wheel with its three ways to spin (the free spin when it is
// ready; otherwise coins or a rewarded advertisement) and the player's diamonds. A spin picks its
// prize by weighted chance first, then turns the wheel for five seconds, easing out onto that
// prize's slot, and opens "spinnerPrize" with it. While the wheel turns nothing can be pressed and
// the back action does nothing.
class SpinnerPopup : public Popup {
public:
    static constexpr float kSpinDuration = 5.0f;
    static constexpr int kMinTurns = 10;
    static constexpr int kMaxTurns = 14;

    // ---- Settings ------------------------------------------------------------
    // The turn's progress over its normalised time: fast at first, settling at the end.
    engine::Curve spinnerCurve = engine::Curve({{0.0f, 0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    engine::Handle<engine::Button> buttonHide;
    engine::Handle<SpinnerWheel> spinner;
    engine::Handle<engine::Button> buttonAd;
    engine::Handle<engine::Button> buttonCurrency;
    engine::Handle<engine::Button> buttonFree;
    engine::Handle<engine::Text> textDiamondCount;
    // The caption of the coin button, showing the price.
    engine::Handle<engine::Text> textSpinCost;
    // The landing spot is drawn within this many degrees of the slot's centre (kept inside the slot).
    int angleOffset = 10;
    // One per prize, in the same order.
    std::vector<engine::Handle<SpinnerPrize>> prizeItems;
    // Null: no advertisements, and the advertisement button stays hidden.
    std::shared_ptr<IRewardedAds> rewardedAds;

    // ---- Notifications -------------------------------------------------------------
    engine::Event<> AdClosed;
    engine::Event<> AdFailed;
    engine::Event<> AdRewardGranted;

    // ---- State -----------------------------------------------------------------------
    bool setted = false;
    engine::Handle<SpinnerManager> spinnerManager;
    std::vector<SpinnerPrizeModel> prizeModels;
    bool adControl = false;
    bool adGranted = false;
    // A spin is under way (from its payment until the prize popup opens).
    bool Spinning() const { return spinning; }
    // The prize the current or last spin lands on, or -1.
    int Winner() const { return winner; }

    // ---- Interface ---------------------------------------------------------------------
    void OnShowing(const PopupData& inData) override;
    // Fills each slot from its prize.
    void SetPrizes();
    // Wires the buttons (once).
    void SetButtons();
    void SetButtonsInteractable(bool interactable);
    // Picks the prize and turns the wheel onto it.
    void SpinTheSpinner();
    // A prize by weighted chance: the index, or -1 when no prize can win (logged).
    int SelectWinner();
    // Where the wheel stops for a prize at `winnerAngle`: near the slot's centre plus whole turns.
    float SetWinAngle(float winnerAngle);

    // ---- The buttons -------------------------------------------------------------------------
    void FreeClicked();
    void CurrencyClicked();
    void AdClicked();
    void OnAdClosed();
    void OnAdFailed();
    void OnAdRewardGranted();

    // ---- The rules, for any table ------------------------------------------------------------
    // The prize a draw `r` in [0, total] picks: the first whose share of the running sum holds it;
    // a draw of exactly the total picks the last prize with a positive chance. -1 when the
    // chances add up to nothing.
    static int WinnerForDraw(const std::vector<SpinnerPrizeModel>& prizes, float r);
    static float TotalChance(const std::vector<SpinnerPrizeModel>& prizes);
    // `angle` + `offset` (negative wraps round once) + `turns` whole turns.
    static float TargetAngle(float angle, int offset, int turns);
    // The offset drawn may not leave the slot: below half the smallest gap between two prizes.
    int EffectiveAngleOffset() const;

    void OnDisable() override;

private:
    // Whether a spin could pick a prize; logged when not.
    bool CanSpin();
    void SpinEnded();

    engine::Connections buttonListeners;
    bool spinning = false;
    int winner = -1;
};

}  // namespace Veltrasko
