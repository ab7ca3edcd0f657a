#include "ui/menu/MenuSystem.h"

#include <string>

#include "engine/core/Log.h"
#include "flow/levels/LevelManager.h"
#include "flow/wallet/CoinManager.h"
#include "ui/menu/MenuSystemUIController.h"

namespace Veltrasko {

void MenuSystem::SetupSystem(int32_t levelIndex) {
    currentLevel = levelIndex;
    MenuSystemUIController* ui = menuSystemUIController.Get();
    if (!ui) engine::Log::Error("[MenuSystem] There is no MenuSystemUIController");
    if (ui) {
        ui->SetBtnPlay(levelIndex);
        if (const LevelManager* levels = LevelManager::Instance()) {
            ui->SetLevelProgress(levels->LevelProgressItemCount(), currentLevel);
        } else {
            engine::Log::Warning("[MenuSystem] There is no LevelManager: the level strip is not built");
        }
        ui->SetLeaderboard(currentLevel, kLeaderboardUsers);
        ui->SetChallenges(currentLevel);
    }
    coinManager = CoinManager::Instance();
}

void MenuSystem::SetCurrentLevel(int32_t level, LevelType levelType, bool isCompleted) {
    engine::Log::Info("MenuSystem SetCurrentLevel: " + std::to_string(level) + " LevelType: " +
                      std::string(LevelTypeName(levelType)) + " Completed: " + (isCompleted ? "True" : "False"));
    currentLevel = level;
    MenuSystemUIController* ui = menuSystemUIController.Get();
    if (!ui) return;
    if (levelType == LevelType::Normal && isCompleted) {
        ui->SetBtnPlay(currentLevel);
        ui->UpdateLevelProgress();
        ui->UpdateLeaderboard(currentLevel);
    }
    ui->UpdateChallenges(currentLevel);
}

void MenuSystem::UpdateSystem(int32_t level) {
    engine::Log::Info("Update System: " + std::to_string(level));
    currentLevel = level;
    MenuSystemUIController* ui = menuSystemUIController.Get();
    if (!ui) return;
    ui->SetBtnPlay(currentLevel);
    ui->UpdateLevelProgress();
    ui->UpdateLeaderboard(currentLevel);
}

void MenuSystem::PlayStarAndCoinAnimation() {
    if (!coinManager) coinManager = CoinManager::Instance();
    if (coinManager) coinManager->PlayAddCoinAnimation();
}

void MenuSystem::SetShown(bool shown) {
    engine::SceneObject& object = menuObject ? *menuObject : GetSceneObject();
    object.SetActive(shown);
}

bool MenuSystem::IsShown() const {
    const engine::SceneObject& object = menuObject ? *menuObject : GetSceneObject();
    return object.ActiveInHierarchy();
}

}  // namespace Veltrasko
