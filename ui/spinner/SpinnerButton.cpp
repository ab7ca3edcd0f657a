#include "ui/spinner/SpinnerButton.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/services/IRandom.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/spinner/SpinnerManager.h"
#include "framework/GameConstants.h"
#include "framework/popups/PopupManager.h"
#include "ui/spinner/SpinnerWheel.h"

namespace Veltrasko {

void SpinnerButton::SpinnerClicked() {
    if (!PopupManager::Exists()) return;
    PopupManager::Instance()->Show(std::string(PopupIdName(PopupId::spinner)));
}

void SpinnerButton::SetAsReady() {
    ready = true;
    if (engine::Text* text = infoText.Get()) text->text = SpinnerManager::kSpinReady;
    if (engine::SceneObject* badge = notificationImage.Get()) badge->SetActive(true);
    PlaySpinAnimation();
}

void SpinnerButton::ResetReady() {
    ready = false;
    if (engine::Text* text = infoText.Get()) text->text.clear();
    if (engine::SceneObject* badge = notificationImage.Get()) badge->SetActive(false);
}

void SpinnerButton::SetTimeRemaining(const std::string& text) {
    if (engine::Text* info = infoText.Get()) info->text = text;
}

void SpinnerButton::PlaySpinAnimation() {
    if (!ready || spinning || !IsActiveAndEnabled()) return;
    spinning = true;
    StartRoutine(IdleSpin());
}

engine::Routine SpinnerButton::IdleSpin() {
    while (ready) {
        turning = true;
        float turned = 0.0f;
        if (SpinnerWheel* wheel = spinImage.Get()) wheel->ResetTurn();
        while (turned < kTurnSeconds) {
            co_await engine::NextFrame();
            turned += engine::Time::DeltaTime();
            if (SpinnerWheel* wheel = spinImage.Get()) wheel->SetAngle(360.0f * std::min(turned / kTurnSeconds, 1.0f));
        }
        turning = false;
        if (!ready) break;
        co_await engine::WaitRealtime(engine::Engine::Current().EffectsRandom().Range(kMinPause, kMaxPause));
    }
    spinning = false;
}

void SpinnerButton::OnEnable() {
    if (engine::Button* button = spinnerButton.Get()) {
        connections.Add(button->onClick.AddListener([this] { SpinnerClicked(); }));
    }
    // A ready button that was hidden starts turning again when it shows.
    PlaySpinAnimation();
}

void SpinnerButton::OnDisable() {
    connections.DisconnectAll();
    // The routine stops with the component; a later enable starts it afresh.
    spinning = false;
    turning = false;
}

}  // namespace Veltrasko
