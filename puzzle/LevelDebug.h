#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Key.h"

namespace Veltrasko {

class LevelCanvas;
class LevelScreen;

// Developer keys of a sub-level layout: win or lose it at once, in a development run only
// (engine::Input::DeveloperKeys). The result goes through the layout's HUD, so it counts as this
// sub-level's one result like any other.
class LevelDebug : public engine::Component {
public:
    // ---- Set in the layout ---------------------------------------------------
    engine::Key keyComplete = engine::Key::C;
    engine::Key keyFail = engine::Key::F;

    // ---- State -----------------------------------------------------------------
    engine::Handle<LevelScreen> levelScreen;  // among the parents, looked up at start

    // ---- Lifecycle -------------------------------------------------------------
    void OnStart() override;
    // Releasing keyComplete publishes LEVEL_COMPLETED; otherwise releasing keyFail LEVEL_FAILED.
    void OnUpdate() override;

private:
    LevelCanvas* Hud() const;
};

}  // namespace Veltrasko
