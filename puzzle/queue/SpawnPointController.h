#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "puzzle/content/LevelInfo.h"
#include "puzzle/content/StickmanColor.h"

namespace Veltrasko {

class SpawnPoint;
class Stickman;
class StickmanManager;

// Fills the layout's spawn points with waiting stickmen when the sub-level
// starts and again each time the last of them has been taken.
class SpawnPointController : public engine::Component {
public:
    // ---- Set in the layout ---------------------------------------------------
    std::vector<engine::Handle<SpawnPoint>> spawnPoints;  // in layout order
    float stickmanZOffset = 0.0f;                         // only written to the log

    // ---- Set by SetVariables ---------------------------------------------------
    engine::Handle<StickmanManager> stickmanManager;
    LevelInfoPtr levelInfo;
    int32_t subLevelIndex = 0;
    // The colours spawned stickmen may have, each once.
    std::vector<StickmanColor> itemColors;
    // Colours taken in order instead of random draws until used up; tools that
    // replay a level fix its spawns this way.
    std::deque<StickmanColor> fixedColors;

    // ---- Interface ---------------------------------------------------------------
    // Called by the level screen before the queue is made.
    void SetVariables(LevelInfoPtr levelInfo, int32_t subLevelIndex);
    // Recomputes itemColors (the sub-level's non-target queue colours, in order
    // of first appearance; all its queue colours when every one is a target)
    // and fills every spawn point with a random one of them.
    void FoundColors();
    // Fills every spawn point with a colour drawn uniformly from itemColors.
    void CreateSpawnPointsStickmen();
    // Fills the spawn points with Blue, Yellow, Red, repeating that list beyond three.
    void CreateTutorialLevelStickman();
    // True when no stickman waits at any spawn point.
    bool AllSpawnPointsAvailable() const;

    // ---- Listeners -------------------------------------------------------------
    // The queue is made: tutorial filling while the layout's tutorial is open, else FoundColors.
    void CreateStickmenListener();
    // Refills once the drop took the last waiting stickman.
    void InsertStickmanListener();

    // ---- Lifecycle -------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Connections listening;
    // A stickman of the colour under the spawn point, walking in; null (logged) when it cannot be made.
    Stickman* CreateStickman(SpawnPoint& spawnPoint, StickmanColor color);
    // True while the tutorial manager has an open placement step.
    static bool TutorialOpen();

    // The warning about drawing from target colours went out for this sub-level.
    bool fallbackColorsReported = false;
};

}  // namespace Veltrasko
