#include "ui/menu/MenuSystemUIController.h"

#include "framework/GameConstants.h"
#include "ui/menu/BottombarButton.h"
#include "ui/menu/IChallengeList.h"
#include "ui/menu/ILeaderboardBoard.h"
#include "ui/menu/MenuEvents.h"
#include "ui/menu/MenuScrollSnap.h"
#include "ui/progress/BtnPlay.h"
#include "ui/progress/LevelProgressController.h"

namespace Veltrasko {

void MenuSystemUIController::OnEnable() {
    listening.Add(OnChallengeUnlockClicked(this, [this] { ChallengeUnlockClicked(); }));
}

void MenuSystemUIController::OnDisable() { listening.DisconnectAll(); }

ILeaderboardBoard* MenuSystemUIController::Leaderboard() const {
    return dynamic_cast<ILeaderboardBoard*>(leaderboardController.Get());
}

IChallengeList* MenuSystemUIController::Challenges() const {
    return dynamic_cast<IChallengeList*>(challengeController.Get());
}

void MenuSystemUIController::SetBtnPlay(int32_t levelIndex) {
    if (btnPlay) btnPlay->SetLevelIndex(levelIndex);
}

void MenuSystemUIController::SetLevelProgress(int32_t levelNumCount, int32_t currLevelIndex) {
    if (levelProgressController) levelProgressController->SetLevelProgress(levelNumCount, currLevelIndex);
}

void MenuSystemUIController::UpdateLevelProgress() {
    if (levelProgressController) levelProgressController->UpdateLevelProgress();
}

void MenuSystemUIController::SetLeaderboard(int32_t level, int32_t userCount) {
    if (ILeaderboardBoard* board = Leaderboard()) board->CreateBoard(level, userCount);
}

void MenuSystemUIController::UpdateLeaderboard(int32_t level) {
    if (ILeaderboardBoard* board = Leaderboard()) board->UpdateBoard(level);
}

void MenuSystemUIController::SetChallenges(int32_t level) {
    if (IChallengeList* list = Challenges()) list->CreateChallenges(level);
}

void MenuSystemUIController::UpdateChallenges(int32_t level) {
    if (IChallengeList* list = Challenges()) list->UpdateChallenges(level);
}

void MenuSystemUIController::ChallengeUnlockClicked() {
    if (!scrollSnap) return;
    const auto& buttons = scrollSnap->BottombarButtons;
    for (int i = 0, n = static_cast<int>(buttons.size()); i < n; ++i) {
        if (buttons[i] && buttons[i]->contentName == ScreenIDName(ScreenID::Challenge)) {
            scrollSnap->GoToScreen(i);
            return;
        }
    }
}

}  // namespace Veltrasko
