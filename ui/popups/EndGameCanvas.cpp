#include "ui/popups/EndGameCanvas.h"

#include "flow/game/GameEvents.h"
#include "puzzle/PuzzleEvents.h"

namespace Veltrasko {

void EndGameCanvas::OnEnable() {
    listening.Add(OnLevelCompleted(this, [this] { AppearEffect(); }));
    listening.Add(OnLevelFailed(this, [this] { AppearEffect(); }));
    listening.Add(OnCutSceneSet(this, [this](bool isSet) { CutSceneSet(isSet); }));
    listening.Add(OnLevelContinued(this, [this] { Disappear(); }));
}

void EndGameCanvas::OnDisable() { listening.DisconnectAll(); }

void EndGameCanvas::AppearEffect() { StartRoutine(AppearEffectAfterSeconds(kAppearDelay)); }

void EndGameCanvas::CutSceneSet(bool isSet) {
    if (isSet) Disappear();
}

void EndGameCanvas::Disappear() {
    StopAllRoutines();
    if (panel) panel->SetActive(false);
}

engine::Routine EndGameCanvas::AppearEffectAfterSeconds(float seconds) {
    co_await engine::Wait(seconds);
    if (panel) panel->SetActive(true);
}

}  // namespace Veltrasko
