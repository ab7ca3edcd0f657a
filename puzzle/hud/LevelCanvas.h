#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "puzzle/content/LevelInfo.h"
#include "puzzle/content/TargetGroups.h"

namespace Veltrasko {

class LevelController;
class TargetObjectManager;
class TargetUIItem;

// The level HUD of a sub-level: the moves left and one counter per target colour. It decides
// the sub-level when the queue asks: LEVEL_COMPLETED once every counter is done, LEVEL_FAILED
// once no move is left with a counter open; at most one of them, once, per sub-level. A budget
// that is used up before any drop (no drop can then come to ask) is decided by the HUD itself,
// once the queue's start has come to rest.
class LevelCanvas : public engine::Component {
public:
    // ---- Set in the layout ---------------------------------------------------
    engine::Handle<TargetObjectManager> targetObjectManager;  // the singleton when not set
    engine::Template targetUIItemTemplate;                    // its root carries a TargetUIItem
    engine::Handle<engine::Transform> targetItemsContainer;   // the counters are made under it
    engine::Handle<engine::Text> moveCountTxt;
    // The layout's queue, whose rest a sub-level without moves waits for; the nearest one in the
    // layout when not set.
    engine::Handle<LevelController> levelController;

    // ---- State -----------------------------------------------------------------
    LevelInfoPtr levelInfo;
    std::vector<engine::Handle<TargetUIItem>> items;  // the counters in creation order
    int32_t moveCount = 0;                            // moves left; may go below 0
    TargetGroups targetGroups;                        // replaced by the level screen
    bool resultPublished = false;                     // this sub-level's result went out

    // ---- Set-up (by the level screen: groups, counters, then the moves) --------
    void SetTargetGroup(TargetGroups groups) { targetGroups = std::move(groups); }
    // One counter per entry of targetGroups, in map order, starting at the entry's length.
    void CreateTargetUIItem();
    // The budget of the definition; null is logged and changes nothing. A budget below 1 ends
    // the sub-level (LEVEL_FAILED unless the start completes every counter) once the queue rests.
    void SetVariables(LevelInfoPtr levelInfo);

    // ---- Decisions ---------------------------------------------------------------
    // Every counter is done; true without counters.
    bool CheckAllTargetCompleted() const;
    // Publishes the result unless this sub-level's result went out already; true when it did now.
    bool PublishLevelCompleted();
    bool PublishLevelFailed();
    // A keep-playing continue of a decided sub-level: its result may go out again, with `moves`
    // left. The queue, its stickmen and the counters stay as they are.
    void ContinueWithMoves(int32_t moves);

    // ---- Listeners (connected in this order while enabled) ----------------------
    // LEVEL_COMPLETED when every counter is done.
    void CheckAllTargetCompletedListener();
    // A drop costs a move, counted at the drop, before its consequences.
    void InsertStickmanListener();
    // LEVEL_FAILED when no move is left and a counter is open.
    void CheckMoveCountListener();

    // ---- Lifecycle -------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    // Waits until the queue neither moves nor has work pending, then asks the loss question.
    engine::Routine EndWithoutMoves();
    void WatchNoMoveLeft();
    LevelController* Queue();
    // The queue neither moves nor has work pending (true without a queue).
    bool QueueAtRest();

    engine::Connections listening;
    bool noMoveLeftAtStart = false;
    engine::RoutineHandle noMoveWatch;

    void ShowMoveCount();
    TargetObjectManager* Catalogue();
    // A copy of the template under the container; a bare counter when the template has none.
    TargetUIItem* CreateCounter();
};

}  // namespace Veltrasko
