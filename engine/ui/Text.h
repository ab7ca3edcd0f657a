#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// Where text sits inside its rectangle.
enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

// A run of UTF-8 text drawn inside the element's rectangle in its colour.
// Labels rarely should swallow taps, so it is no hit target by default.
class Text : public Graphic {
public:
    std::string text;
    std::string font;   // a font name; empty uses the game's default font
    int fontSize = 36;  // in the canvas's reference units, shrunk with scaled parents
    TextAlignment alignment = TextAlignment::TopLeft;
    bool bold = false;
    bool richText = true;  // markup such as <color=...> is interpreted
    bool wrap = false;     // lines wider than the unscaled rectangle break between words

    Text() { hitTarget = false; }
};

}  // namespace engine
