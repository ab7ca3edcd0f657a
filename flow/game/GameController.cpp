#include "flow/game/GameController.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/services/IHaptics.h"
#include "flow/challenges/ChallengeManager.h"
#include "flow/game/GameEvents.h"
#include "flow/game/SystemManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/GameManager.h"
#include "framework/Logger.h"
#include "framework/popups/PopupManager.h"
#include "framework/save/SaveManager.h"
#include "framework/sound/SoundManager.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/hud/LevelCanvas.h"

namespace Veltrasko {

namespace {

std::string PopupName(PopupId id) { return std::string(PopupIdName(id)); }

void ShowPopup(PopupId id) {
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->Show(PopupName(id));
    } else {
        Logger::LogError(GameController::LogTag, "There is no PopupManager to open \"" + PopupName(id) + "\"");
    }
}

void PlaySound(const std::string& id) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play(id);
}

void StopSound(const std::string& id) {
    if (SoundManager* sounds = SoundManager::Exists() ? SoundManager::Instance() : nullptr) sounds->Stop(id);
}

void PlaySuccessHaptic() { engine::Engine::Current().Haptics().Play(engine::HapticPreset::Success); }

}  // namespace

// ---- Helpers ------------------------------------------------------------------------------

LevelManager* GameController::Levels() const {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) Logger::LogError(LogTag, "There is no LevelManager; the level flow cannot go on");
    return levels;
}

void GameController::Report(const std::function<void(ILevelReports&)>& send) const {
    LevelManager* levels = LevelManager::Exists() ? LevelManager::Instance() : nullptr;
    if (levels && levels->reports) send(*levels->reports);
}

void GameController::ClearLevelContainer() {
    if (!levelContainer) {
        Logger::LogWarning(LogTag, "There is no level container to clear");
        return;
    }
    // Copied: destruction takes effect at the end of the frame, but stay safe if it is immediate.
    const std::vector<engine::Transform*> children = levelContainer->Children();
    for (engine::Transform* child : children) engine::Destroy(&child->GetSceneObject());
    currentLevelScreen = nullptr;
}

void GameController::CancelPendingSetup() {
    if (clearing) StopRoutine(std::exchange(clearing, {}));
    if (creating) StopRoutine(std::exchange(creating, {}));
    setupPending = false;
}

// ---- Flow ---------------------------------------------------------------------------------

bool GameController::MenuSystemActive() const { return SystemManager::IsMenuSystemActive(); }

void GameController::SetupMenuSystem(int32_t levelIndex) {
    if (!menuSystem) {
        Logger::LogWarning(LogTag, "There is no home menu to set up");
        return;
    }
    menuSystem->SetShown(true);
    menuSystem->SetupSystem(levelIndex);
}

void GameController::SetupGame(int32_t index, LevelType levelType) {
    if (setupPending) {
        // A second tap on play, next or retry would otherwise build a second level screen.
        Logger::Log(LogTag,
                    "A level is already being set up; the request for " + std::to_string(index) + " is ignored");
        return;
    }
    if (levelType == LevelType::Challenge && !challengeLevelScreenTemplates) {
        Logger::LogWarning(LogTag,
                           "There are no challenge levels; challenge " + std::to_string(index) + " is not set up");
        return;
    }
    setupPending = true;
    // The lost level gives way to the one asked for: it can no longer be continued.
    lostLevelOnScreen = false;
    clearScreen([this, index, levelType] {
        clearing = {};
        PublishCutSceneSet(true);
        ClearLevelContainer();
        if (menuSystem) menuSystem->SetShown(false);
        creating = StartRoutine(CreateLevelScreen(index, levelType));
        if (!creating) setupPending = false;
    });
}

void GameController::clearScreen(std::function<void()> callback) {
    if (!callback) return;
    const LevelManager* levels = LevelManager::Instance();
    if (!levels || levels->totalLevelIndex == 0) {
        callback();
        return;
    }
    clearing = ExecuteAfterTime(kClearingDelay, std::move(callback));
    if (!clearing) setupPending = false;
}

engine::Routine GameController::CreateLevelScreen(int32_t index, LevelType levelType) {
    co_await engine::Wait(kCreationDelay);
    creating = {};
    setupPending = false;
    LevelManager* levels = Levels();
    if (!levels) co_return;
    levels->currLevelType = levelType;
    levels->currLevelIndex = index;

    engine::Template screenTemplate;
    if (levelType == LevelType::Challenge) {
        if (challengeLevelScreenTemplates) screenTemplate = challengeLevelScreenTemplates(index);
    } else {
        currentLevel = index;
        const std::string layout = levels->GetLevelScreen();
        if (levelScreenTemplates) screenTemplate = levelScreenTemplates(layout);
        if (!screenTemplate.IsValid()) {
            Logger::LogError(LogTag, "There is no level screen for the layout \"" + layout + "\"");
        }
    }
    if (!screenTemplate.IsValid()) {
        Logger::LogError(LogTag, "The level screen of " + std::string(LevelTypeName(levelType)) + " " +
                                     std::to_string(index) + " could not be created");
        co_return;
    }
    engine::SceneObject* root = engine::Instantiate(screenTemplate, levelContainer.Get());
    if (!root) co_return;
    root->GetTransform().SetPosition(glm::vec3(0.0f));
    root->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    currentLevelScreen = root->GetComponent<LevelScreen>();
    // The next sub-level exists now: its results count again.
    subLevelCompleted = false;
    if (currentLevelScreen) {
        // A challenge's screen reads its own level, which its template gave it.
        if (levelType == LevelType::Normal) currentLevelScreen->levelSource = levels;
    } else {
        Logger::LogError(LogTag, "The level screen template \"" + screenTemplate.Name() + "\" has no LevelScreen");
    }

    const int32_t number = index + 1;
    const std::string numberText = std::to_string(number);
    const bool challenge = levelType == LevelType::Challenge;
    if (currentLevelScreen) currentLevelScreen->SetTextLevel((challenge ? "CHALLENGE " : "LEVEL ") + numberText);
    if (levelQuitPopupLevelTxt) levelQuitPopupLevelTxt->text = (challenge ? "Challenge" : "Level ") + numberText;

    if (challenge) {
        PublishChallengeStarted(number);
        Report([&](ILevelReports& reports) { reports.SendEvent("challenge", number, "started", "NULL"); });
    } else if (levels->currSubLevelIndex == 0) {
        PublishLevelStarted(number);
        Report([&](ILevelReports& reports) { reports.SendLevelStartEvent(number); });
    } else {
        const int32_t subLevel = levels->currSubLevelIndex;
        Report([&](ILevelReports& reports) {
            reports.SendEvent("sub_level_started", number, "sub_level_index", subLevel);
        });
    }

    const bool musicSetting = GameManager::Exists() ? GameManager::Instance()->MusicOn : true;
    if (!musicOn && musicSetting) {
        musicOn = true;
        StartLevelMusic();
    }
}

void GameController::StartLevelMusic() {
    SoundManager* sounds = SoundManager::Instance();
    if (!sounds) return;
    // The sound manager may have started it already; a second copy would only take the channel.
    if (!sounds->IsPlaying(kLevelMusic)) sounds->Play(kLevelMusic, true, 0.0f);
}

void GameController::onLevelCompleted() {
    if (levelCheck || subLevelCompleted) return;
    LevelManager* levels = Levels();
    if (!levels) return;
    switch (levels->currLevelType) {
        case LevelType::Challenge:
            // Every challenge ends at home, where the guard is cleared; a repeat would play the
            // sound again and a late failure would open over the completed popup.
            levelCheck = true;
            PlaySuccessHaptic();
            PlaySound(kCompletedSound);
            CreditReward(*levels, ChallengeManager::Exists()
                                      ? ChallengeManager::Instance()->GetRewardCoin(levels->currLevelIndex)
                                      : 0);
            ShowPopup(PopupId::level_completed);
            return;
        case LevelType::Normal: {
            const int32_t number = levels->currLevelIndex + 1;
            if (levels->currSubLevelIndex > 0) {
                const int32_t subLevel = levels->currSubLevelIndex;
                Report([&](ILevelReports& reports) {
                    reports.SendEvent("sub_level_completed", number, "sub_level_index", subLevel);
                });
            }
            if (levels->SubLevelCheck()) {
                // The HUD may answer again before the next sub-level's screen exists; each repeat
                // would move the sub-level index once more.
                subLevelCompleted = true;
                levels->SetupSublevel();
                return;
            }
            CompleteNormalLevel(*levels);
            return;
        }
    }
}

void GameController::CompleteNormalLevel(LevelManager& levels) {
    levelCheck = true;
    PlaySuccessHaptic();
    PlaySound(kCompletedSound);
    const int32_t reward = levels.GetLevelRewardCoin();
    levels.LevelCompleted();
    CreditReward(levels, reward);
    ShowPopup(PopupId::level_completed);
}

void GameController::CreditReward(LevelManager& levels, int32_t reward) {
    // Paid and written now, so leaving the game at the completed popup loses nothing; the
    // popup's claim pays only what its multiplier adds.
    if (CoinManager* coins = CoinManager::Instance()) {
        coins->AddCoin(reward);
        levels.creditedRewardCoin = reward;
    } else {
        Logger::LogError(LogTag,
                         "There is no CoinManager; the reward of " + std::to_string(reward) + " is left to the claim");
        levels.creditedRewardCoin = 0;
    }
    if (SaveManager* saves = SaveManager::Instance()) {
        saves->Save();
    } else {
        Logger::LogError(LogTag, "There is no SaveManager; the completed level is not written");
    }
}

void GameController::onLevelFailed() {
    if (levelCheck || subLevelCompleted) return;
    LevelManager* levels = Levels();
    if (!levels) return;
    levelCheck = true;
    lostLevelOnScreen = currentLevelScreen.Get() != nullptr;
    lostSubLevelIndex = levels->currSubLevelIndex;
    if (levels->currSubLevelIndex > 0) {
        const int32_t number = levels->currLevelIndex + 1;
        const int32_t subLevel = levels->currSubLevelIndex;
        Report([&](ILevelReports& reports) {
            reports.SendEvent("sub_level_failed", number, "sub_level_index", subLevel);
        });
        // A retry starts the level from its first sub-level.
        levels->currSubLevelIndex = 0;
    }
    ShowPopup(PopupId::level_failed);
}

bool GameController::ContinueLevel(int32_t moves) {
    if (!lostLevelOnScreen) {
        Logger::LogWarning(LogTag, "There is no lost level on screen to continue");
        return false;
    }
    LevelCanvas* hud = currentLevelScreen ? currentLevelScreen->levelCanvas.Get() : nullptr;
    if (!hud) {
        lostLevelOnScreen = false;
        Logger::LogWarning(LogTag, "The lost level has no HUD left to continue with");
        return false;
    }
    LevelManager* levels = Levels();
    if (!levels) return false;
    lostLevelOnScreen = false;
    // Not a retry: the same sub-level goes on, and its next result counts.
    levelCheck = false;
    levels->currSubLevelIndex = lostSubLevelIndex;
    hud->ContinueWithMoves(moves);
    Logger::Log(LogTag, "The lost level plays on with " + std::to_string(moves) + " moves");
    PublishLevelContinued();
    return true;
}

void GameController::LeaveLevel() {
    levelCheck = false;
    subLevelCompleted = false;
    lostLevelOnScreen = false;
    // A screen still on its way would appear behind the menu or beside the next level.
    CancelPendingSetup();
    ClearLevelContainer();
    StopSound(kLevelMusic);
    musicOn = false;
}

void GameController::SystemUpdate() {
    LeaveLevel();
    if (SystemManager::IsMenuSystemActive() && menuSystem) {
        if (const LevelManager* levels = Levels()) menuSystem->UpdateSystem(levels->totalLevelIndex);
    }
}

void GameController::ReturnToHome(bool isCompleted, LevelType levelType) {
    LeaveLevel();
    if (!menuSystem) {
        Logger::LogWarning(LogTag, "There is no home menu to return to");
        return;
    }
    menuSystem->SetShown(true);
    menuSystem->PlayStarAndCoinAnimation();
    const LevelManager* levels = Levels();
    menuSystem->SetCurrentLevel(levels ? levels->totalLevelIndex : 0, levelType, isCompleted);
}

void GameController::TryAgainClicked(LevelType levelType, int32_t levelIndex) {
    levelCheck = false;
    SetupGame(levelIndex, levelType);
}

void GameController::ChallengePlayClicked(int32_t challengeIndex) {
    if (!challengeLevelScreenTemplates) {
        // Hiding the menu first would leave the player with nothing on screen.
        Logger::LogWarning(
            LogTag, "There are no challenge levels; challenge " + std::to_string(challengeIndex) + " is not played");
        return;
    }
    if (menuSystem) menuSystem->SetShown(false);
    SetupGame(challengeIndex, LevelType::Challenge);
}

void GameController::showActionMenu() {
    if (actionMenuControllers.empty()) return;
    if (GameManager::Exists() && GameManager::Instance()->IsVideoModeOn()) return;
    for (IActionMenu* menu : actionMenuControllers) {
        if (menu) menu->Show();
    }
}

void GameController::hideActionMenu() {
    for (IActionMenu* menu : actionMenuControllers) {
        if (menu) menu->Hide();
    }
}

void GameController::onActionMenuClicked(const std::string& item) {
    if (item == "shop") hideActionMenu();
}

// ---- Lifecycle ------------------------------------------------------------------------------

void GameController::OnCreate() {
    SingletonComponent<GameController>::OnCreate();
    levelCheck = false;
}

void GameController::OnEnable() {
    connections.Add(OnLevelCompleted(this, [this] { onLevelCompleted(); }));
    connections.Add(OnLevelFailed(this, [this] { onLevelFailed(); }));
    connections.Add(OnActionMenuClicked(this, [this](const std::string& item) { onActionMenuClicked(item); }));
    connections.Add(OnChallengePlayClicked(this, [this](int32_t index) { ChallengePlayClicked(index); }));
}

void GameController::OnDisable() {
    connections.DisconnectAll();
    // The routines stop here, and a set-up without them would never finish.
    clearing = {};
    creating = {};
    setupPending = false;
}

}  // namespace Veltrasko
