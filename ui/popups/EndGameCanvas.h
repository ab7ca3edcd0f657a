#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

namespace Veltrasko {

// A panel that shows two seconds after a level ends, won or lost. Nothing hides it again; a
// canvas disabled before the level ends shows nothing.
class EndGameCanvas : public engine::Component {
public:
    static constexpr float kAppearDelay = 2.0f;

    // ---- Set in the scene ------------------------------------------------------
    engine::Handle<engine::SceneObject> panel;  // inactive until a level ends

    // LEVEL_COMPLETED / LEVEL_FAILED: starts the wait.
    void AppearEffect();

    // ---- Lifecycle -------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine AppearEffectAfterSeconds(float seconds);
    engine::Connections listening;
};

}  // namespace Veltrasko
