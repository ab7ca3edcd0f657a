#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

namespace Veltrasko {

// A panel that shows two seconds after a level ends, won or lost, until the next level is set up
// (CUT_SCENE_SET true) or the lost level plays on after a continue (LEVEL_CONTINUED); either also
// drops a wait still running. A canvas disabled before the level ends shows nothing.
class EndGameCanvas : public engine::Component {
public:
    static constexpr float kAppearDelay = 2.0f;

    // ---- Set in the scene ------------------------------------------------------
    engine::Handle<engine::SceneObject> panel;  // inactive until a level ends

    // LEVEL_COMPLETED / LEVEL_FAILED: starts the wait.
    void AppearEffect();
    // CUT_SCENE_SET: a new level is being set up, so the last one's panel goes.
    void CutSceneSet(bool isSet);
    // The panel goes, and so does a wait to show it.
    void Disappear();

    // ---- Lifecycle -------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine AppearEffectAfterSeconds(float seconds);
    engine::Connections listening;
};

}  // namespace Veltrasko
