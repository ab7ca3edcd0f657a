#include "ui/spinner/SpinnerPrizePopup.h"

#include <any>

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/spinner/SpinnerEvents.h"
#include "flow/wallet/GameManager.h"
#include "framework/GameConstants.h"
#include "framework/Logger.h"
#include "framework/Sounds.h"
#include "framework/popups/PopupManager.h"
#include "ui/spinner/SpinnerWheel.h"

namespace Veltrasko {

namespace {
constexpr const char* kLogTag = "SpinnerPrizePopup";
}

void SpinnerPrizePopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    setted = true;
    const SpinnerPrizeModel* prize = inData.empty() ? nullptr : std::any_cast<SpinnerPrizeModel>(&inData.front());
    if (!prize) {
        Logger::LogWarning(kLogTag, "Shown without a prize; nothing to pay.");
        winnerPrize = SpinnerPrizeModel();
        claimed = true;
        if (engine::Button* ok = buttonOK.Get()) ok->interactable = true;
        return;
    }
    winnerPrize = *prize;
    claimed = false;
    if (engine::Image* icon = imageIcon.Get()) icon->sprite = winnerPrize.icon;
    if (engine::Text* count = textCount.Get()) {
        count->text = GameManager::AbbreviateNumber2(static_cast<float>(winnerPrize.count));
    }
    if (engine::Button* ok = buttonOK.Get()) ok->interactable = true;
    if (!revealSound.empty()) Sounds::Play(revealSound);
}

void SpinnerPrizePopup::Claim() {
    if (claimed) return;
    claimed = true;
    if (engine::Button* ok = buttonOK.Get()) ok->interactable = false;
    if (winnerPrize.pType == SpinnerPrizeModel::PrizeType::diamond) {
        PublishDiamondPurchases(winnerPrize.count);
    } else {
        PublishMoneyPurchases(winnerPrize.count);
    }
    if (PopupManager::Exists()) PopupManager::Instance()->Hide(std::string(PopupIdName(PopupId::spinner)), true);
}

void SpinnerPrizePopup::OK() {
    if (state == State::Hidden || state == State::Hidding) return;
    if (!claimed) {
        Claim();
    } else if (PopupManager::Exists()) {
        PopupManager::Instance()->Hide(std::string(PopupIdName(PopupId::spinner)), true);
    }
    Hide(true);
}

void SpinnerPrizePopup::OnHiding() {
    // The back action closes the popup without its OK; the prize is the player's all the same.
    Claim();
    Popup::OnHiding();
}

void SpinnerPrizePopup::OnEnable() {
    if (engine::Button* ok = buttonOK.Get()) connections.Add(ok->onClick.AddListener([this] { OK(); }));
}

void SpinnerPrizePopup::OnDisable() { connections.DisconnectAll(); }

void SpinnerPrizePopup::OnUpdate() {
    if (SpinnerWheel* burst = prizeBG.Get())
        burst->SetAngle(burst->Angle() + kBackgroundSpeed * engine::Time::DeltaTime());
}

}  // namespace Veltrasko
