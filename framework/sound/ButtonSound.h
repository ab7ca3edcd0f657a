#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"

namespace Veltrasko {

// On a button: every click plays `soundId` once, through Sounds::Play (so nothing plays while
// the scene has no sound manager). Listens to the object's Button while enabled; without one it
// logs an error.
class ButtonSound : public engine::Component {
public:
    // ---- Settings ------------------------------------------------------------
    std::string soundId;

    // ---- Lifecycle -----------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

    // ---- Clicks --------------------------------------------------------------
    void OnClick();

private:
    engine::Connections connections;
};

}  // namespace Veltrasko
