#include "ui/progress/BtnPlay.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/levels/LevelManager.h"
#include "framework/animation/UIAnimationManager.h"

namespace Veltrasko {

void BtnPlay::TakeWidgets() {
    if (!levelBtn) levelBtn = GetComponent<engine::Button>();
    if (!textInfo) textInfo = GetSceneObject().GetComponentInChildren<engine::Text>(true);
}

void BtnPlay::OnCreate() { TakeWidgets(); }

void BtnPlay::OnEnable() {
    if (levelBtn) clickListener = levelBtn->onClick.AddListener([this] { LevelBtnSelected(); });
}

void BtnPlay::OnDisable() {
    clickListener.Disconnect();
    // The wait ends with the component; the next show starts afresh.
    startPending = false;
}

void BtnPlay::SetLevelIndex(int32_t index) {
    levelIndex = index;
    TakeWidgets();
    if (textInfo) textInfo->text = "Level " + std::to_string(index + 1);
}

void BtnPlay::LevelBtnSelected() {
    if (startPending || !IsActiveAndEnabled()) return;
    startPending = true;
    engine::Transform& self = GetSceneObject().GetTransform();
    engine::Transform& pulsed = self.ChildCount() > 0 ? *self.GetChild(0) : self;
    if (UIAnimationManager* animations = UIAnimationManager::Instance()) {
        animations->AnimationScale(pulsed, 0.8f, kPressDuration, engine::Ease::Linear);
    }
    StartRoutine(StartLevelAfterPress());
}

engine::Routine BtnPlay::StartLevelAfterPress() {
    co_await engine::WaitRealtime(kPressDuration);
    startPending = false;
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->LevelNextClicked(false);
    } else {
        engine::Log::Warning("[BtnPlay] There is no LevelManager to start the level");
    }
}

}  // namespace Veltrasko
