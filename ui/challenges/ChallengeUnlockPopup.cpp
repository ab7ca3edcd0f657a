#include "ui/challenges/ChallengeUnlockPopup.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Easing.h"
#include "engine/ui/Button.h"
#include "framework/animation/UIAnimationManager.h"
#include "ui/menu/MenuEvents.h"

namespace Veltrasko {

void ChallengeUnlockPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    acting = false;
    if (setted) return;
    setted = true;
    if (engine::Button* button = buttonAction.Get()) {
        actionListener = button->onClick.AddListener([this] { ActionClicked(); });
    }
    if (engine::Button* button = buttonNoThanks.Get()) {
        noThanksListener = button->onClick.AddListener([this] { NoThanksClicked(); });
    }
}

void ChallengeUnlockPopup::ActionClicked() {
    if (acting || state == State::Hidden || state == State::Hidding) return;
    acting = static_cast<bool>(StartRoutine(ActionRoutine()));
}

void ChallengeUnlockPopup::NoThanksClicked() {
    if (acting) return;
    Hide(true);
}

engine::Routine ChallengeUnlockPopup::ActionRoutine() {
    if (engine::Button* button = buttonAction.Get(); button && UIAnimationManager::Exists()) {
        UIAnimationManager::Instance()->AnimationScale(button->GetSceneObject().GetTransform(), kPressOffset,
                                                       kPressSeconds, engine::Ease::Linear);
    }
    co_await engine::Wait(kPressSeconds);
    PublishChallengeUnlockClicked();
    Hide(true);
    acting = false;
}

}  // namespace Veltrasko
