#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/TextLines.h"

using platform::TextLines;

namespace {

// Every character 10 pixels wide.
float Monospace(const std::string& text) { return 10.0f * static_cast<float>(text.size()); }

TEST(TextLinesTest, BreaksAtLineBreaksAndBetweenWordsToFit) {
    struct Case {
        const char* what;
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"fits", "tap to play", 200, {"tap to play"}},
        {"breaks between words", "tap the queue to play", 100, {"tap the", "queue to", "play"}},
        {"exactly the width fits", "abcde fghij", 110, {"abcde fghij"}},
        {"a word wider than the room has its own line", "a enormousword b", 50, {"a", "enormousword", "b"}},
        {"own breaks are kept, each paragraph wrapped", "one two\nthree four", 70, {"one two", "three", "four"}},
        {"empty paragraphs stay", "a\n\nb", 100, {"a", "", "b"}},
        {"spaces at a break are dropped", "ab   cd", 30, {"ab", "cd"}},
        {"spaces inside a line are kept", "ab  cd", 100, {"ab  cd"}},
        {"no room at all: one word a line", "a b c", 0, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TextLines::Wrap(c.text, c.width, Monospace), c.lines);
    }
    EXPECT_EQ(TextLines::Split("one two\nthree"), (std::vector<std::string>{"one two", "three"}));
}

}  // namespace
