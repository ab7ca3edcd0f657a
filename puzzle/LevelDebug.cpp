#include "puzzle/LevelDebug.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/hud/LevelCanvas.h"

namespace Veltrasko {

void LevelDebug::OnStart() {
    if (!levelScreen) levelScreen = GetSceneObject().GetComponentInParent<LevelScreen>();
    if (!levelScreen) engine::Log::Warning("[LevelDebug] No LevelScreen among the parents; the keys do nothing");
}

void LevelDebug::OnUpdate() {
    // A shipped build must not decide a level from the keyboard: in a development run only.
    const bool complete = engine::Input::DeveloperKeyReleased(keyComplete);
    const bool fail = !complete && engine::Input::DeveloperKeyReleased(keyFail);
    if (!complete && !fail) return;
    LevelCanvas* hud = Hud();
    if (!hud) {
        engine::Log::Warning("[LevelDebug] The layout has no level HUD to publish the result through");
        return;
    }
    if (complete) {
        hud->PublishLevelCompleted();
    } else {
        hud->PublishLevelFailed();
    }
}

LevelCanvas* LevelDebug::Hud() const { return levelScreen ? levelScreen->levelCanvas.Get() : nullptr; }

}  // namespace Veltrasko
