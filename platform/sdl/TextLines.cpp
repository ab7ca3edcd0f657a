/*
 * Turns a text command into placed lines: the text is cut at its own breaks, if asked also between
 * words, and one box per line is stacked downwards from the top of the aligned block. Place drives
 * this and picks Wrap or Split. Widths come from the caller's measure function before scaling and
 * are multiplied by the text scale afterwards.
 */
#include "platform/sdl/TextLines.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"

namespace platform {

// A text with n breaks gives n + 1 lines: an empty text gives one empty line, and a break at the
// end adds an empty last line.
std::vector<std::string> TextLines::Split(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> TextLines::Wrap(const std::string& text, float maxWidth, const Measure& measure) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : Split(text)) {
        std::string line;
        size_t at = 0;
        bool any = false;
        while (at < paragraph.size()) {
            const size_t wordStart = paragraph.find_first_not_of(' ', at);
            if (wordStart == std::string::npos) break;
            size_t wordEnd = paragraph.find(' ', wordStart);
            if (wordEnd == std::string::npos) wordEnd = paragraph.size();
            const std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
            // Spaces inside a line are kept as they were written.
            const std::string candidate = line.empty() ? word : line + paragraph.substr(at, wordStart - at) + word;
            // Only a line that already holds a word can be broken, so a word too wide for the room
            // is still placed and the loop moves on.
            if (!line.empty() && measure(candidate) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            any = true;
            at = wordEnd;
        }
        // A paragraph that is empty or all spaces has no word and is kept as written, so blank
        // lines keep their height.
        lines.push_back(any ? line : paragraph);
    }
    return lines;
}

int TextLines::LayoutFontSize(const engine::DrawCommand& command) {
    const float size = command.fontSize / command.textScale;
    // A textScale of 0 gives infinity or NaN, which cannot be rounded to an integer, and ends at
    // 4.
    return std::isfinite(size) ? std::clamp(static_cast<int>(std::lround(size)), 4, 400) : 4;
}

std::vector<TextLines::Placed> TextLines::Place(const engine::DrawCommand& command, const Measure& measure,
                                                float lineSkip) {
    const float scale = command.textScale;
    if (!(scale > 0.0f) || !std::isfinite(scale)) return {};
    // Broken at the unscaled width, so the lines stay the same while a parent scales.
    const float room = command.rect.z / scale;
    const std::vector<std::string> lines = command.wrap ? Wrap(command.text, room, measure) : Split(command.text);
    const float skip = lineSkip * scale;
    const float blockHeight = skip * static_cast<float>(lines.size());
    float top = command.rect.y + command.rect.w;
    // With y up, going down subtracts: in a rectangle 100 high a block of 40 starts 30 lower here
    // and 60 lower for Bottom.
    if (command.valign == engine::TextVAlign::Middle) top -= (command.rect.w - blockHeight) * 0.5f;
    if (command.valign == engine::TextVAlign::Bottom) top -= command.rect.w - blockHeight;
    std::vector<Placed> placed;
    placed.reserve(lines.size());
    for (const std::string& line : lines) {
        const float width = line.empty() ? 0.0f : measure(line) * scale;
        float x = command.rect.x;
        if (command.align == engine::TextAlign::Center) x += (command.rect.z - width) * 0.5f;
        if (command.align == engine::TextAlign::Right) x += command.rect.z - width;
        placed.push_back({line, {x, top - skip, width, skip}});
        top -= skip;
    }
    return placed;
}

}  // namespace platform
