#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace Veltrasko {

class LevelCanvas;

// Warns on the HUD's moves counter when few moves are left: while the HUD's moveCount is at or
// below `threshold` its text takes `warningColor`, and every change of the count in that range
// (and the moment it gets there) pulses the text once. More moves again (a continue) give the
// text back its own colour and size. It follows moveCount however it changes, once a frame.
class MoveCountWarning : public engine::Component {
public:
    // ---- Set in the layout ---------------------------------------------------
    engine::Handle<LevelCanvas> hud;    // the nearest among the parents when not set
    engine::Handle<engine::Text> text;  // the moves text; the HUD's moveCountTxt when not set
    int32_t threshold = 3;
    engine::Color warningColor = engine::Color::FromHex(0xFF5252FF);
    float pulseScale = 1.3f;    // the text's size at the top of a pulse
    float pulseSeconds = 0.4f;  // one pulse, up and back

    // ---- State -----------------------------------------------------------------
    bool IsWarning() const { return warning; }

    // ---- Lifecycle -------------------------------------------------------------
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Follow(int32_t moves);
    void Pulse();
    void StopPulse();

    bool warning = false;
    bool seen = false;  // `shown` holds a count
    int32_t shown = 0;
    engine::Color normalColor = engine::Color::White();
    engine::TweenPtr pulse;
};

}  // namespace Veltrasko
