#pragma once

#include <string>

#include "engine/core/Component.h"
#include "framework/EventListener.h"
#include "framework/EventManager.h"
#include "framework/GameConstants.h"

// The result the level published on the bus (LEVEL_COMPLETED or LEVEL_FAILED), for the state
// dump: what the player is told, which the targets alone cannot say (a developer key wins a level
// with targets open).
class LevelResultListener : public engine::Component {
public:
    std::string result = "playing";  // "completed" or "failed" once the level published one

    void OnEnable() override {
        Veltrasko::EventManager::StartListening(Veltrasko::LEVEL_EVENTS::LEVEL_COMPLETED,
                                                Veltrasko::Listener(this, &LevelResultListener::Completed));
        Veltrasko::EventManager::StartListening(Veltrasko::LEVEL_EVENTS::LEVEL_FAILED,
                                                Veltrasko::Listener(this, &LevelResultListener::Failed));
    }
    void OnDisable() override {
        Veltrasko::EventManager::StopListening(Veltrasko::LEVEL_EVENTS::LEVEL_COMPLETED,
                                               Veltrasko::Listener(this, &LevelResultListener::Completed));
        Veltrasko::EventManager::StopListening(Veltrasko::LEVEL_EVENTS::LEVEL_FAILED,
                                               Veltrasko::Listener(this, &LevelResultListener::Failed));
    }

private:
    void Completed(const Veltrasko::EventParam&) { result = "completed"; }
    void Failed(const Veltrasko::EventParam&) { result = "failed"; }
};
