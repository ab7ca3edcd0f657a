#include "platform/sdl/TextLines.h"

namespace platform {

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
            if (!line.empty() && measure(candidate) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            any = true;
            at = wordEnd;
        }
        lines.push_back(any ? line : paragraph);
    }
    return lines;
}

}  // namespace platform
