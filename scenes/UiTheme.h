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
    static engine::Color Sky();         // behind the menus
    static engine::Color Gold();        // coins, stars, rewards
    static engine::Color Heart();       // hearts, losses, warnings
    static engine::Color Locked();      // what the player cannot reach yet
    static engine::Color OnAccent();    // text on accent and coloured buttons

    // ---- Type scale, in reference units (the canvas is 1080 wide) ---------------
    static constexpr int kTitleSize = 96;    // the splash, a won level
    static constexpr int kHeadingSize = 64;  // popup titles
    static constexpr int kButtonSize = 54;   // button captions
    static constexpr int kBodySize = 44;     // explanations, counters
    static constexpr int kCaptionSize = 34;  // small print, badges
    // Corner radii: panels and buttons.
    static constexpr float kPanelRadius = 48.0f;
    static constexpr float kButtonRadius = 36.0f;
    // Every tap target is at least this big, in reference units: 48 dp on a
    // 1080-pixel-wide phone (three pixels per dp).
    static constexpr float kMinTapTarget = 144.0f;
};

}  // namespace Veltrasko
