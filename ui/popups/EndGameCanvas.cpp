#include "ui/popups/EndGameCanvas.h"

#include "puzzle/PuzzleEvents.h"

namespace Veltrasko {

void EndGameCanvas::OnEnable() {
    listening.Add(OnLevelCompleted(this, [this] { AppearEffect(); }));
    listening.Add(OnLevelFailed(this, [this] { AppearEffect(); }));
}

void EndGameCanvas::OnDisable() { listening.DisconnectAll(); }

void EndGameCanvas::AppearEffect() { StartRoutine(AppearEffectAfterSeconds(kAppearDelay)); }

engine::Routine EndGameCanvas::AppearEffectAfterSeconds(float seconds) {
    co_await engine::Wait(seconds);
    if (panel) panel->SetActive(true);
}

}  // namespace Veltrasko
