#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/KeyCode.h"

namespace Veltrasko {

class LevelCanvas;
class LevelScreen;

// Developer keys of a sub-level layout: win or lose it at once. The result goes through the
// layout's HUD, so it counts as this sub-level's one result like any other.
class LevelDebug : public engine::Component {
public:
    // ---- Set in the layout ---------------------------------------------------
    engine::KeyCode keyComplete = engine::KeyCode::C;
    engine::KeyCode keyFail = engine::KeyCode::F;

    // ---- State -----------------------------------------------------------------
    engine::Handle<LevelScreen> levelScreen;  // among the parents, looked up at start

    // ---- Lifecycle -------------------------------------------------------------
    void Start() override;
    // Releasing keyComplete publishes LEVEL_COMPLETED; otherwise releasing keyFail LEVEL_FAILED.
    void Update() override;

private:
    LevelCanvas* Hud() const;
};

}  // namespace Veltrasko
