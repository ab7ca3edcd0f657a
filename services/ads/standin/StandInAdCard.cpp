#include "services/ads/standin/StandInAdCard.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Veltrasko {

void StandInAdCard::Begin(Script value) {
    script = std::move(value);
    if (!std::isfinite(script.countdownSeconds) || script.countdownSeconds < 0.0f) script.countdownSeconds = 0.0f;
    secondsLeft = script.countdownSeconds;
    started = true;
    if (engine::Button* close = closeButton.Get()) {
        closeClicks = close->onClick.AddListener([this] { Close(); });
    }
    if (engine::Button* action = actionButton.Get()) {
        actionClicks = action->onClick.AddListener([this] {
            if (!closed) Run(script.onClicked);
        });
    }
    ShowSeconds();
}

const char* StandInAdCard::KindName(Kind kind) {
    switch (kind) {
        case Kind::Interstitial: return "interstitial";
        case Kind::Rewarded: return "rewarded";
        case Kind::Banner: return "banner";
    }
    return "unknown";
}

void StandInAdCard::Abandon() {
    script.onClosed = nullptr;
    script.onGranted = nullptr;
    script.onClicked = nullptr;
}

void StandInAdCard::Run(const std::function<void()>& callback) {
    if (callback) callback();
}

void StandInAdCard::ShowSeconds() {
    const int seconds = static_cast<int>(std::ceil(secondsLeft));
    if (engine::Text* text = countdownText.Get()) {
        if (script.kind == Kind::Rewarded) {
            text->text = granted ? "Reward earned!" : "Reward in " + std::to_string(seconds) + "\xE2\x80\xA6";
        } else {
            text->text = std::to_string(seconds);
        }
    }
    if (engine::Image* fill = progressFill.Get()) {
        fill->SetFillAmount(script.countdownSeconds > 0.0f ? 1.0f - secondsLeft / script.countdownSeconds : 1.0f);
    }
    const bool closable = CanClose();
    if (engine::Button* close = closeButton.Get()) close->GetSceneObject().SetActive(closable);
    if (engine::SceneObject* badge = countdownBadge.Get()) {
        badge->SetActive(script.kind != Kind::Interstitial || !closable);
    }
}

void StandInAdCard::OnUpdate() {
    if (!started || closed || script.kind == Kind::Banner) return;
    const float step = engine::Time::UnscaledDeltaTime();
    if (granted) {
        rewardShownLeft -= step;
        if (rewardShownLeft <= 0.0f) Finish();
        return;
    }
    if (secondsLeft <= 0.0f && script.kind == Kind::Interstitial) return;
    secondsLeft = std::max(0.0f, secondsLeft - step);
    if (secondsLeft <= 0.0f && script.kind == Kind::Rewarded) {
        Grant();
        return;
    }
    ShowSeconds();
}

void StandInAdCard::Grant() {
    granted = true;
    rewardShownLeft = kRewardShownSeconds;
    if (!script.closeBeforeGrant) Run(script.onGranted);
    ShowSeconds();
}

void StandInAdCard::Close() {
    if (!CanClose()) return;
    Finish();
}

void StandInAdCard::Finish() {
    if (closed) return;
    closed = true;
    // Whatever a callback does, this card reports once and goes.
    const Script heard = script;
    Abandon();
    closeClicks.Disconnect();
    actionClicks.Disconnect();
    engine::Destroy(&GetSceneObject());
    Run(heard.onClosed);
    if (granted && heard.closeBeforeGrant) Run(heard.onGranted);
}

bool StandInAdCard::TakeBackAction() {
    if (!FullScreen() || closed) return false;
    Close();
    return true;
}

bool StandInAdCard::TakeBackActionOnScreen() {
    StandInAdCard* top = nullptr;
    for (StandInAdCard* card : engine::FindAll<StandInAdCard>()) {
        if (card->started && card->FullScreen() && !card->closed && card->GetSceneObject().ActiveInHierarchy()) {
            top = card;
        }
    }
    return top && top->TakeBackAction();
}

}  // namespace Veltrasko
