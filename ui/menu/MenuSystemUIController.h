#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"

namespace engine {
class UiTransform;
}

namespace Veltrasko {

class BtnPlay;
class IChallengeList;
class ILeaderboardBoard;
class LevelProgressController;
class MenuScrollSnap;

// The home menu's widgets; each call goes on to the widget of the same purpose, and a widget the
// scene has not given is skipped.
class MenuSystemUIController : public engine::Component {
public:
    // ---- Set in the scene -----------------------------------------------------------------
    engine::Handle<MenuScrollSnap> scrollSnap;
    engine::Handle<engine::UiTransform> coinContainer;  // where the coin counter sits
    engine::Handle<BtnPlay> btnPlay;
    engine::Handle<LevelProgressController> levelProgressController;
    // Components that implement ILeaderboardBoard and IChallengeList; may be empty.
    engine::Handle<engine::Component> leaderboardController;
    engine::Handle<engine::Component> challengeController;

    void SetBtnPlay(int32_t levelIndex);
    void SetLevelProgress(int32_t levelNumCount, int32_t currLevelIndex);
    void UpdateLevelProgress();
    void SetLeaderboard(int32_t level, int32_t userCount);
    void UpdateLeaderboard(int32_t level);
    void SetChallenges(int32_t level);
    void UpdateChallenges(int32_t level);
    // CHALLENGE_UNLOCK_CLICKED: shows the challenge screen, when the menu has one.
    void ChallengeUnlockClicked();

    ILeaderboardBoard* Leaderboard() const;
    IChallengeList* Challenges() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Connections listening;
};

}  // namespace Veltrasko
