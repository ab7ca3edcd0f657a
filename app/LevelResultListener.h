#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"

// The result the level published on the bus (LEVEL_COMPLETED or LEVEL_FAILED), for the state
// dump: what the player is told, which the targets alone cannot say (a developer key wins a level
// with targets open).
class LevelResultListener : public engine::Component {
public:
    std::string result = "playing";  // "completed" or "failed" once the level published one

    void OnEnable() override;
    void OnDisable() override { listening.DisconnectAll(); }

private:
    engine::Connections listening;
};
