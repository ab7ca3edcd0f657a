#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/routine/Routine.h"
#include "ui/leaderboard/LeaderboardNames.h"
#include "ui/menu/ILeaderboardBoard.h"

namespace engine {
class ScrollView;
class Scrollbar;
class Transform;
}  // namespace engine

namespace Veltrasko {

class LeaderboardUser;

// The leaderboard screen: the player among generated players, the best three on top. Only the
// player's rank is kept (GameManager's LeaderboardOrderNumber); the other rows are drawn at random
// around the player's level from the names file and the flags.
//
// `fakeUsers` holds the rows by position, the worst rank first; the list shows them with the best
// rank at the top, so the content's layout runs from its last child down and the player's row,
// second in the list, sits at its bottom. After a completed level the rows are drawn again around
// the player's new, better rank, and the next time the screen is selected (LEADERBOARD_ANIMATION)
// the list scrolls up while the player's row, lifted out of it, rises to its new place.
//
// A row whose rank would be below 1 is hidden, and a fixed top row is hidden while the list itself
// shows its rank, so no rank is ever on the board twice.
class LeaderboardController : public engine::Component, public ILeaderboardBoard {
public:
    static constexpr const char* kPlayerName = "YOU";
    // Used for a generated player when the names file gave none.
    static constexpr const char* kFallbackName = "Player";
    static constexpr float kLevelStepChance = 0.2f;
    static constexpr float kRiseDelay = 0.5f;
    static constexpr float kRiseDuration = 2.0f;
    static constexpr float kLandDuration = 0.2f;

    // ---- Set in the scene -----------------------------------------------------------------
    engine::Handle<engine::ScrollView> scrollRect;
    engine::Handle<engine::Scrollbar> scrollbar;  // value 0 is the bottom of the list; may be empty
    engine::Handle<engine::Transform> content;    // parent of the generated rows
    engine::Template userFake;                    // another player's row, a LeaderboardUser on its root
    engine::Template userMe;                      // the player's row
    std::string txtFileNames = LeaderboardNames::kResource;
    std::vector<std::string> flags;                         // flag sprites; the first is the player's
    std::vector<engine::Handle<LeaderboardUser>> usersTop;  // the fixed rows of the best, rank 1 first
    // Where the player's row rides, above the list, while it rises; empty: the scrollbar's parent.
    engine::Handle<engine::Transform> riseLayer;
    // The player's row grows to this while it rises and goes back to 1 when it lands.
    float liftedScale = 1.06f;

    // ---- Built ------------------------------------------------------------------------------
    std::vector<std::string> names;
    std::vector<engine::Handle<LeaderboardUser>> fakeUsers;  // by position; the player's is empty
    engine::Handle<LeaderboardUser> userInfo;
    engine::Handle<LeaderboardUser> selectedFakeUser;  // the player's row lands next to it, one rank better
    int32_t userIndex = -1;                            // the player's row's place among content's children
    int32_t lastStartOrder = 0;
    int32_t userOrderNum = 0;
    int32_t lastLevel = 0;
    int32_t highLevel = 0;
    bool canPlayAnimation = false;

    // Builds the board (replacing one built before) for the zero-based total level index. The
    // player's row is the second, so a board needs at least two rows.
    void CreateBoard(int32_t level, int32_t userCount) override;
    // Draws the board again after a completed normal level; `level` is the new total level index.
    void UpdateBoard(int32_t level) override;
    // Reads and checks the names file; faults are logged, the good names kept.
    void LoadNamesFromData();
    // Moves the list so that `snapPos` (a point in the viewport's space) comes to rest `yPosOffset`
    // above the viewport's bottom, over `duration` seconds; the list's ends stop it short. Returns
    // how far short, in the list's units (positive: the point stays lower than asked).
    float SnapScroll(glm::vec2 snapPos, float yPosOffset, float duration);
    // The leaderboard screen was selected: plays the rise once for the updates waiting.
    void LeaderboardAnimation();

    bool IsRising() const { return rising; }
    // The rank of the row at the position, or 0 for the player's empty position.
    int32_t RankAt(int32_t position) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ScrollbarFix();
    engine::Routine ScrollAnimAction();
    void ScrollToBottom();
    void RandomRow(LeaderboardUser& row, int32_t level, int32_t rank);
    void DrawTopRows();
    void RefreshTopRows();
    void ClearBoard();
    engine::Transform* RiseLayer() const;
    // Puts the lifted player's row into the list next to the selected row.
    void Land(bool animate);
    // Ends a rise under way at once, the row in its place.
    void FinishRise();
    int32_t StoredRank() const;
    void StoreRank(int32_t rank);

    engine::Connections listening;
    bool scrollbarFixPending = false;
    bool rising = false;
    bool landed = true;  // the player's row is in the list
    engine::RoutineHandle riseRoutine;
};

}  // namespace Veltrasko
