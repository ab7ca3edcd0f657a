#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
}

namespace Veltrasko {

class LevelManager;

// Restarts the level being played; the restart is reported as a failed attempt.
class RestartButton : public engine::Component {
public:
    static constexpr float kPress = 0.2f;

    // ---- State -----------------------------------------------------------------
    engine::Handle<LevelManager> levelManager;
    engine::Handle<engine::Button> btnRestart;

    // Once until the restarted level is up: pulses the first child, waits, restarts.
    void RestartClickedStart();

    // ---- Lifecycle -------------------------------------------------------------------
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine RestartClicked();

    bool restarting = false;
    engine::Connections listening;
};

}  // namespace Veltrasko
