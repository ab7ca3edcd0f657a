#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Veltrasko {

// Plays a sound once when its object starts, is enabled, is disabled or is destroyed, each named
// by its own field; an empty field plays nothing. Through Sounds::Play.
class SoundEffector : public engine::Component {
public:
    // ---- Settings ------------------------------------------------------------
    std::string onStart;
    std::string onDestroy;
    std::string onEnable;
    std::string onDisable;

    // ---- Lifecycle -----------------------------------------------------------
    void OnStart() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Veltrasko
