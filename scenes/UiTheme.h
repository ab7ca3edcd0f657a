#pragma once

#include "engine/core/Color.h"

namespace Veltrasko {

// The game's look for menus and popups, in one place.
struct UiTheme {
    static engine::Color Ink();         // text on light panels
    static engine::Color Paper();       // light panels
    static engine::Color Accent();      // the main action
    static engine::Color AccentDark();  // pressed or secondary
    static engine::Color Muted();       // tracks, empty parts
    static engine::Color Shade();       // dark see-through panels and overlays
    // Every tap target is at least this big, in reference units: 48 dp on a
    // 1080-pixel-wide phone (three pixels per dp).
    static constexpr float kMinTapTarget = 144.0f;
};

}  // namespace Veltrasko
