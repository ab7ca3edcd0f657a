#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "flow/game/GameEvents.h"
#include "puzzle/PuzzleEvents.h"

// The result the level published on the bus (LEVEL_COMPLETED or LEVEL_FAILED), for the state
// dump: what the player is told, which the targets alone cannot say (a developer key wins a level
// with targets open).
class LevelResultListener : public engine::Component {
public:
    std::string result = "playing";  // "completed" or "failed" once the level published one

    void OnEnable() override {
        listening.Add(Veltrasko::OnLevelCompleted(this, [this] { result = "completed"; }));
        listening.Add(Veltrasko::OnLevelFailed(this, [this] { result = "failed"; }));
        // A lost level continued (keep playing) is played on.
        listening.Add(Veltrasko::OnLevelContinued(this, [this] { result = "playing"; }));
        // The game scene plays one level after another: a new set-up starts a new result.
        listening.Add(Veltrasko::OnCutSceneSet(this, [this](bool set) {
            if (set) result = "playing";
        }));
    }
    void OnDisable() override { listening.DisconnectAll(); }

private:
    engine::Connections listening;
};
