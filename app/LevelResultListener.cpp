#include "app/LevelResultListener.h"

#include "flow/game/GameEvents.h"
#include "puzzle/PuzzleEvents.h"

void LevelResultListener::OnEnable() {
    listening.Add(Veltrasko::OnLevelCompleted(this, [this] { result = "completed"; }));
    listening.Add(Veltrasko::OnLevelFailed(this, [this] { result = "failed"; }));
    // A lost level continued (keep playing) is played on.
    listening.Add(Veltrasko::OnLevelContinued(this, [this] { result = "playing"; }));
    // The game scene plays one level after another: a new set-up starts a new result.
    listening.Add(Veltrasko::OnCutSceneSet(this, [this](bool set) {
        if (set) result = "playing";
    }));
}
