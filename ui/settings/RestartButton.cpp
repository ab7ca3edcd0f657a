#include "ui/settings/RestartButton.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "flow/levels/LevelManager.h"
#include "framework/animation/UIAnimationManager.h"
#include "puzzle/PuzzleEvents.h"

namespace Veltrasko {

// A level screen shown without the game's managers (the lab, the gallery) stays quiet until tapped.
void RestartButton::OnStart() {
    if (LevelManager::Exists()) levelManager = LevelManager::Instance();
}

void RestartButton::OnEnable() {
    restarting = false;
    btnRestart = GetSceneObject().GetComponent<engine::Button>();
    if (btnRestart) listening.Add(btnRestart->onClick.AddListener([this] { RestartClickedStart(); }));
    // A button that outlives the level takes taps again once the new level's camera is up.
    listening.Add(OnCutSceneSet(this, [this](bool isSet) {
        if (!isSet) restarting = false;
    }));
}

void RestartButton::OnDisable() { listening.DisconnectAll(); }

void RestartButton::RestartClickedStart() {
    if (restarting) return;
    restarting = true;
    StartRoutine(RestartClicked());
}

engine::Routine RestartButton::RestartClicked() {
    UIAnimationManager* animations = UIAnimationManager::Instance();
    if (animations && GetTransform().ChildCount() > 0) {
        animations->AnimationScale(*GetTransform().GetChild(0), 0.8f, kPress, engine::Ease::Linear);
    }
    co_await engine::Wait(kPress);
    if (!levelManager) levelManager = LevelManager::Instance();
    if (!levelManager) {
        engine::Log::Error("[RestartButton] There is no LevelManager to restart the level with.");
        restarting = false;
        co_return;
    }
    levelManager->LevelTryAgainClicked();
}

}  // namespace Veltrasko
