#include "ui/popups/LevelQuitPopup.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "flow/levels/LevelManager.h"
#include "flow/wallet/GameManager.h"
#include "framework/animation/UIAnimationManager.h"

namespace Veltrasko {

void LevelQuitPopup::OnCreate() {
    Popup::OnCreate();
    if (LevelManager::Exists()) levelManager = LevelManager::Instance();
}

void LevelQuitPopup::OnEnable() {
    if (returnToHomeBtn) {
        listening.Add(returnToHomeBtn->onClick.AddListener([this] { ReturnToHomeClickedStart(); }));
    }
}

void LevelQuitPopup::OnDisable() { listening.DisconnectAll(); }

void LevelQuitPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    leaving = false;
}

void LevelQuitPopup::ReturnToHomeClickedStart() {
    if (leaving) return;
    leaving = true;
    StartRoutine(ReturnToHomeClicked());
}

engine::Routine LevelQuitPopup::ReturnToHomeClicked() {
    if (UIAnimationManager* animations = UIAnimationManager::Instance(); animations && returnToHomeBtn) {
        animations->AnimationScale(returnToHomeBtn->GetTransform(), 0.8f, 0.1f, engine::Ease::Linear);
    }
    Hide(true);
    if (const float wait = animDuration - 0.1f; wait > 0.0f) co_await engine::Wait(wait);
    // The popup may have been built before the level manager.
    if (!levelManager && LevelManager::Exists()) levelManager = LevelManager::Instance();
    GameManager* game = GameManager::Instance();
    if (!game) {
        engine::Log::Error("[LevelQuitPopup] There is no GameManager to return home through.");
        co_return;
    }
    game->ReturnToHome(false, levelManager ? levelManager->currLevelType : LevelType::Normal);
}

}  // namespace Veltrasko
