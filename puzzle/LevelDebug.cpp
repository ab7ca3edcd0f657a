#include "puzzle/LevelDebug.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "puzzle/LevelCanvas.h"
#include "puzzle/LevelScreen.h"

namespace Veltrasko {

void LevelDebug::Start() {
    if (!levelScreen) levelScreen = GetGameObject().GetComponentInParent<LevelScreen>();
    if (!levelScreen) engine::Debug::LogWarning("[LevelDebug] No LevelScreen among the parents; the keys do nothing");
}

void LevelDebug::Update() {
    const bool complete = engine::Input::GetKeyUp(keyComplete);
    const bool fail = !complete && engine::Input::GetKeyUp(keyFail);
    if (!complete && !fail) return;
    LevelCanvas* hud = Hud();
    if (!hud) {
        engine::Debug::LogWarning("[LevelDebug] The layout has no level HUD to publish the result through");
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
