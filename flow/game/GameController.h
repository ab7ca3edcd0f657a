#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "flow/game/BaseController.h"
#include "flow/game/IActionMenu.h"
#include "flow/game/IMenuSystem.h"
#include "flow/levels/IGameFlow.h"
#include "flow/levels/ILevelReports.h"
#include "flow/wallet/IReturnToHome.h"
#include "framework/GameConstants.h"
#include "framework/SingletonComponent.h"
#include "puzzle/LevelScreen.h"

namespace Veltrasko {

class LevelManager;

// Turns a level request into a playing level and handles its end: clears the old level, creates
// the level screen under the level container, captions it, and on the level's result moves on to
// the next sub-level or opens the result popup. It is the level progression's game flow and the
// game manager's way home.
//
// Exactly one level screen lives under the container at a time: every way out of a level
// destroys the container's children first, a set-up asked for while another is under way is
// ignored, and leaving a level drops a set-up that has not created its screen yet.
class GameController : public BaseController<SingletonComponent<GameController>>,
                       public IGameFlow,
                       public IReturnToHome {
public:
    static constexpr const char* LogTag = "GameController";
    static constexpr float kClearingDelay = 0.5f;   // before a level is cleared, once one was completed
    static constexpr float kCreationDelay = 0.15f;  // after clearing, before the new screen is made
    static constexpr const char* kLevelMusic = "ingame-bgmusic";
    static constexpr const char* kCompletedSound = "level_completed";
    static constexpr int32_t kContinueMoves = 5;  // what a keep-playing continue grants

    // ---- Set in the scene (none owned; each may stay empty) ---------------------
    // The parent of the level screen.
    engine::Handle<engine::Transform> levelContainer;
    // The level screen of a layout name (what LevelManager::GetLevelScreen returns).
    std::function<engine::Template(const std::string& layoutName)> levelScreenTemplates;
    // The level screen of a challenge by its index; while empty, challenge requests are refused.
    std::function<engine::Template(int32_t challengeIndex)> challengeLevelScreenTemplates;
    IMenuSystem* menuSystem = nullptr;
    std::vector<IActionMenu*> actionMenuControllers;
    // The level caption of the quit popup ("Level 5").
    engine::Handle<engine::Text> levelQuitPopupLevelTxt;

    // ---- State -------------------------------------------------------------------
    // A result of the level was handled; later results are ignored until a new level is set up.
    bool levelCheck = false;
    // The level music was started for the level on screen.
    bool musicOn = false;
    // The index of the normal level last created.
    int32_t currentLevel = 0;
    engine::Handle<LevelScreen> currentLevelScreen;

    // True from a set-up request until its level screen exists (or the request was dropped).
    bool IsSetupPending() const { return setupPending; }
    // A sub-level was won and its successor is being set up; results are ignored until it exists.
    bool IsSubLevelCompletionHandled() const { return subLevelCompleted; }
    // The level on screen was lost and may still be continued.
    bool CanContinueLevel() const { return lostLevelOnScreen; }

    // ---- Flow ----------------------------------------------------------------------
    bool MenuSystemActive() const override;
    // Shows the home menu, built for the level.
    void SetupMenuSystem(int32_t levelIndex) override;
    // Clears the old level and creates the screen of index of levelType. Ignored while another
    // set-up is pending, and for a challenge while no challenge screens are set.
    void SetupGame(int32_t index, LevelType levelType) override;
    // Runs the callback at once before the very first completed level, else after kClearingDelay.
    void clearScreen(std::function<void()> callback);
    // After kCreationDelay: the level indices, the screen, its captions, the start events, the music.
    engine::Routine CreateLevelScreen(int32_t index, LevelType levelType);
    void onLevelCompleted();
    void onLevelFailed();
    // Leaves the level and refreshes the hidden home menu.
    void SystemUpdate() override;
    // Leaves the level and shows the home menu at the level reached.
    void ReturnToHome(bool isCompleted, LevelType levelType) override;
    void ClearLevelCheck() override { levelCheck = false; }
    void TryAgainClicked(LevelType levelType, int32_t levelIndex);
    // A keep-playing continue of the level just lost: the same screen plays on at the sub-level it
    // was lost at, with `moves` left, and its next result is handled again (LEVEL_CONTINUED goes
    // out). Refused, changing nothing, unless a failure of the level on screen was handled and
    // nothing was asked of the flow since (a retry, home, another level); true when it continued.
    bool ContinueLevel(int32_t moves);
    void ChallengePlayClicked(int32_t challengeIndex);
    void showActionMenu();
    void hideActionMenu();
    // Hides the action menus when the shop was chosen ("shop", exactly).
    void onActionMenuClicked(const std::string& item);

    // ---- Lifecycle -------------------------------------------------------------------
    void OnCreate() override;
    void OnEnable() override;
    // Stops listening; a set-up under way is dropped with the routines.
    void OnDisable() override;

private:
    // The level progression, or null (an error logged).
    LevelManager* Levels() const;
    // Destroys every child of the level container.
    void ClearLevelContainer();
    // Drops a set-up that has not created its screen yet.
    void CancelPendingSetup();
    // The way out of a level shared by SystemUpdate and ReturnToHome.
    void LeaveLevel();
    void CompleteNormalLevel(LevelManager& levels);
    // Pays the level's reward at once, notes it as credited and writes the save.
    void CreditReward(LevelManager& levels, int32_t reward);
    void StartLevelMusic();
    void Report(const std::function<void(ILevelReports&)>& send) const;

    bool setupPending = false;
    bool subLevelCompleted = false;
    // A failure of the screen on show was handled; a continue picks the level up again at
    // lostSubLevelIndex, which the failure reset for a retry.
    bool lostLevelOnScreen = false;
    int32_t lostSubLevelIndex = 0;
    engine::RoutineHandle clearing;
    engine::RoutineHandle creating;
    engine::Connections connections;
};

}  // namespace Veltrasko
