#pragma once

#include <glm/glm.hpp>

namespace platform {

// The area of the window the game draws in, and the mapping of window points to engine
// screen pixels. Every portrait phone and tablet shape from 9:21 to 3:4 is used whole (the
// level frames itself and the canvases lay themselves out for the shape); a window narrower
// or wider than that gets bars, so nothing is laid out for a shape no player holds. Pure
// arithmetic, so it is tested without a display.
struct Letterbox {
    static constexpr float kNarrowest = 9.0f / 21.0f;  // width over height: the tallest phones
    static constexpr float kWidest = 3.0f / 4.0f;      // tablets

    glm::ivec2 offset{0};  // upper-left corner of the game area in output pixels (y down)
    glm::ivec2 size{0};    // the game area in output pixels: the engine's screen size
    float pixelsPerPoint = 1.0f;
    glm::vec2 windowPoints{0.0f};  // the whole window in points

    // The whole output of `outputPixels` when its width over height lies within
    // `narrowest`..`widest`, else the largest centred area of the nearer limit;
    // `windowPoints` gives the point-to-pixel ratio of a high-DPI display.
    static Letterbox Fit(glm::ivec2 outputPixels, glm::ivec2 windowPoints, float narrowest = kNarrowest,
                         float widest = kWidest);

    // A window point (origin upper-left, y down, in points) as an engine screen
    // point (pixels of the game area, origin lower-left, y up); may lie outside it.
    glm::vec2 WindowToScreen(glm::vec2 windowPoint) const;
    // A point given as fractions of the window (how touches arrive) as an engine screen point.
    glm::vec2 WindowFractionToScreen(glm::vec2 fraction) const;
    // The reverse, for tools that drive the window from outside.
    glm::vec2 ScreenToWindow(glm::vec2 screenPoint) const;
};

}  // namespace platform
