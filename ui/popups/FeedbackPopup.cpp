#include "ui/popups/FeedbackPopup.h"

#include <any>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace Veltrasko {

namespace {

bool FirstString(const PopupData& data, std::string& out) {
    if (data.empty()) return false;
    if (const auto* text = std::any_cast<std::string>(&data.front())) {
        out = *text;
        return true;
    }
    if (const auto* text = std::any_cast<const char*>(&data.front()); text && *text) {
        out = *text;
        return true;
    }
    return false;
}

// Anchored Y to `to` over `duration`, Linear, then `then`.
void MoveY(engine::UiTransform& banner, float to, float duration, std::function<void()> then,
           const engine::Trackable& owner) {
    engine::TweenPtr tween = engine::Tweens::AnchoredPositionY(banner, to, duration)->SetEase(engine::Ease::Linear);
    if (then) tween->OnComplete(std::move(then))->SetOwner(owner);
}

}  // namespace

void FeedbackPopup::SetText(engine::Text* widget, const std::string& val) {
    if (widget) widget->text = val;
}

void FeedbackPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    for (engine::UiTransform* banner : {winFeedback.Get(), failFeedback.Get()}) {
        if (!banner) continue;
        // A banner still on its way from a showing cut short starts over.
        engine::Tweens::Kill(banner);
        banner->GetSceneObject().SetActive(false);
    }
    std::string message;
    if (!FirstString(inData, message)) {
        engine::Log::Error("[FeedbackPopup] Opened without a message.");
        Hide(true);
        return;
    }
    const bool win = message == kWinMessage;
    selectedFeedback = win ? winFeedback : failFeedback;
    selectedTxt = win ? winInfoTxt : failInfoTxt;
    SetText(selectedTxt.Get(), message);
    StartRoutine(FeedbackAnim(selectedFeedback));
}

engine::Routine FeedbackPopup::FeedbackAnim(engine::Handle<engine::UiTransform> banner) {
    if (!banner) {
        engine::Log::Error("[FeedbackPopup] '" + GetSceneObject().name + "' has no banner to show.");
        Hide(true);
        co_return;
    }
    banner->GetSceneObject().SetActive(true);
    banner->SetAnchoredPosition({0.0f, kOffScreenY});
    engine::UiTransform& rect = *banner;
    MoveY(
        rect, 0.0f, 0.3f,
        [banner, this] {
            if (!banner) return;
            MoveY(
                *banner, kBounceY, 0.1f,
                [banner, this] {
                    if (banner) MoveY(*banner, 0.0f, 0.1f, {}, *this);
                },
                *this);
        },
        *this);
    co_await engine::Wait(kHold);
    if (!banner) co_return;
    MoveY(
        *banner, kBounceY, 0.1f,
        [banner, this] {
            if (!banner) return;
            MoveY(
                *banner, -kOffScreenY, 0.4f, [this] { Hide(true); }, *this);
        },
        *this);
}

}  // namespace Veltrasko
