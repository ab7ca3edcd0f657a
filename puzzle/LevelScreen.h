#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "puzzle/ILevelSource.h"
#include "puzzle/content/LevelInfo.h"
#include "puzzle/content/TargetGroups.h"

namespace Veltrasko {

class LevelCanvas;
class LevelController;
class SpawnPointController;

// The root of a sub-level layout. When it starts it reads the level being played from the
// level progression and builds the sub-level in a fixed order: the path, the spawn points'
// settings, the queue (whose spawn points fill meanwhile), the HUD, then the queue's placement
// and its target groups.
class LevelScreen : public engine::Component {
public:
    // ---- Set in the layout ---------------------------------------------------
    engine::Handle<engine::Text> textLevel;
    engine::Handle<LevelController> levelController;
    engine::Handle<SpawnPointController> spawnPointController;
    engine::Handle<LevelCanvas> levelCanvas;
    // Where the level comes from; not owned, read only at start. When not set, the first active
    // component implementing it is looked up then.
    ILevelSource* levelSource = nullptr;

    // ---- State (copied from the level source at start) -------------------------
    LevelInfoPtr levelInfo;
    int32_t levelIndex = 0;
    int32_t subLevelIndex = 0;

    // ---- Interface -------------------------------------------------------------
    // The level title, set by the game controller.
    void SetTextLevel(const std::string& text);
    // Builds the sub-level; called once, from OnStart. A missing definition or sub-level is logged
    // and nothing is built past the path.
    void GetLevelInfo();
    // A new map of the current sub-level's target colours: one entry per distinct colour in
    // order of first appearance, repeating it once per appearance. Empty without a definition.
    TargetGroups GroupTargetObjects() const;

    // ---- Lifecycle -------------------------------------------------------------
    // UPDATE_COIN_TEXT, then the level source's indices, then GetLevelInfo.
    void OnStart() override;

private:
    const StickmanData* CurrentStickmanData() const;
};

}  // namespace Veltrasko
