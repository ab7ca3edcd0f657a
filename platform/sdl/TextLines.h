#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
struct DrawCommand;
}

namespace platform {

// Splits a text into the lines it is drawn in: at every line break, and with
// wrapping also between words wherever a line would be wider than the room.
// Pure, so it is tested without fonts.
class TextLines {
public:
    // The width in pixels of a run of UTF-8 text.
    using Measure = std::function<float(const std::string&)>;

    // ---- Splitting ---------------------------------------------------------------
    // Lines at the text's own breaks only.
    static std::vector<std::string> Split(const std::string& text);
    // The same, then each line broken between words to fit `maxWidth`; a word
    // wider than the room keeps a line to itself. Spaces at a break are dropped.
    static std::vector<std::string> Wrap(const std::string& text, float maxWidth, const Measure& measure);

    // ---- Placing a text command --------------------------------------------------
    // One line and its box in draw-list pixels (origin bottom-left, y up): as wide as
    // the line and one line skip high, both shrunk by the command's textScale.
    struct Placed {
        std::string text;
        glm::vec4 rect{0.0f};
    };
    // The font size a command's lines are measured and rendered at: its size before
    // its textScale, within the sizes fonts are opened at.
    static int LayoutFontSize(const engine::DrawCommand& command);
    // The command's lines, broken (when it wraps) at its rectangle's width before its
    // textScale with `measure` and `lineSkip` of the layout font, then shrunk by the
    // textScale and aligned in the rectangle. Nothing for a textScale not above 0.
    static std::vector<Placed> Place(const engine::DrawCommand& command, const Measure& measure, float lineSkip);
};

}  // namespace platform
