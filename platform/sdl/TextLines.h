#pragma once

#include <functional>
#include <string>
#include <vector>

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
};

}  // namespace platform
