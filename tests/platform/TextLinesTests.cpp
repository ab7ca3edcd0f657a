#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "platform/sdl/TextLines.h"
#include "support/UiTestScene.h"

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
    // At 10 pixels a character "tap the" is 70 wide and adding "queue" would make 130, over the
    // room of 100, so the line ends there. A width equal to the room still fits: the 11 characters
    // of "abcde fghij" take exactly 110.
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
    // Split cuts at line breaks alone and takes no width, so the space in "one two" stays.
    EXPECT_EQ(TextLines::Split("one two\nthree"), (std::vector<std::string>{"one two", "three"}));
}

TEST(TextLinesTest, PlacesAlignedLinesInTheRectangle) {
    engine::DrawCommand command;
    command.text = "ab\nabcd";
    command.rect = {100, 200, 80, 50};
    command.fontSize = 10.0f;
    command.align = engine::TextAlign::Center;
    command.valign = engine::TextVAlign::Middle;
    // y grows upwards, so the first line has the larger y. Two lines of 20 leave 10 of the height
    // of 50, half of it below the block: the lower line starts at 205, the upper at 225. Across,
    // "ab" leaves 60 of 80 and starts at 100 + 30.
    const auto placed = TextLines::Place(command, Monospace, 20.0f);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].rect, glm::vec4(130, 225, 20, 20));  // the block of two 20-high lines centred
    EXPECT_EQ(placed[1].rect, glm::vec4(120, 205, 40, 20));
    command.textScale = 0.5f;
    command.rect = {100, 200, 40, 25};
    const auto half = TextLines::Place(command, Monospace, 20.0f);
    ASSERT_EQ(half.size(), 2u);
    EXPECT_EQ(half[0].rect, glm::vec4(115, 212.5f, 10, 10));
    EXPECT_EQ(half[1].rect, glm::vec4(110, 202.5f, 20, 10));
    command.textScale = 0.0f;
    EXPECT_TRUE(TextLines::Place(command, Monospace, 20.0f).empty());
}

// A popup's card with a heading and a wrapped body, scaled about its centre as a popup
// scales in; each command's lines are measured at its layout size.
class ScaledCardTextTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Canvas& canvas = MakeCanvas("canvas");
        card = Place("card", canvas.GetSceneObject(), {100, 640}, {880, 640});
        card->GetUiTransform()->SetPivot({0.5f, 0.5f});
        // With the pivot in the middle the position names the centre: 100 + 880 / 2 = 540 and 640
        // + 640 / 2 = 960. The card keeps its place and scales evenly to all sides.
        card->GetUiTransform()->SetAnchoredPosition({540, 960});
        card->AddComponent<engine::Image>();
        AddText("heading", {40, 500}, {800, 90}, "EXPLANATION", 54, engine::TextAlignment::Center, false);
        AddText("body", {80, 170}, {720, 300},
                "Popups fade and scale in, stack on each other, and close with their button, Escape or the back key.",
                40, engine::TextAlignment::Top, true);
    }
    void AddText(const std::string& name, glm::vec2 at, glm::vec2 size, const std::string& words, int fontSize,
                 engine::TextAlignment alignment, bool wrap) {
        auto& text = Place(name, *card, at, size)->AddComponent<engine::Text>();
        text.text = words;
        text.fontSize = fontSize;
        text.alignment = alignment;
        text.wrap = wrap;
    }

    // Every text command's placed lines, in drawing order.
    std::vector<std::vector<TextLines::Placed>> LinesAtScale(float scale) {
        // The scale has to be set before the frame, so that the list built afterwards shows the
        // card at that scale.
        card->GetTransform().SetLocalScale(glm::vec3(scale));
        Frame();
        engine::DrawList list;
        engine::SceneDrawer::Build(*engine, list, sprites);
        std::vector<std::vector<TextLines::Placed>> texts;
        for (const engine::DrawCommand& command : list.Commands()) {
            if (command.kind != engine::DrawCommand::Kind::Text) continue;
            // A proportional font: each character 0.55 of the size wide, lines 1.2 sizes apart.
            const float size = static_cast<float>(TextLines::LayoutFontSize(command));
            texts.push_back(TextLines::Place(
                command, [size](const std::string& run) { return 0.55f * size * static_cast<float>(run.size()); },
                1.2f * size));
        }
        return texts;
    }

    engine::SceneObject* card = nullptr;
    engine::SpriteRegistry sprites;
};

TEST_F(ScaledCardTextTest, LinesStayTheSameAndInsideTheCardWhileItScales) {
    const auto unscaled = LinesAtScale(1.0f);
    ASSERT_EQ(unscaled.size(), 2u);
    // At size 40 a character is 22 wide, so 32 of them fit in 720. "Popups fade and scale in,
    // stack" has 31, and " on" would make it 34; the last line holds just "key."
    ASSERT_EQ(unscaled[1].size(), 4u) << "the body wraps into a few lines";
    for (float scale : {0.3f, 0.6f, 1.0f, 1.06f}) {
        SCOPED_TRACE(scale);
        const auto texts = LinesAtScale(scale);
        ASSERT_EQ(texts.size(), unscaled.size());
        const engine::Rect cardRect = card->GetUiTransform()->WorldRect();
        for (size_t t = 0; t < texts.size(); ++t) {
            ASSERT_EQ(texts[t].size(), unscaled[t].size());
            for (size_t i = 0; i < texts[t].size(); ++i) {
                const TextLines::Placed& line = texts[t][i];
                EXPECT_EQ(line.text, unscaled[t][i].text);
                // Equal words with a width in proportion to the scale mean that the breaks are
                // chosen at the layout size and the scale is applied to the result.
                EXPECT_NEAR(line.rect.z, unscaled[t][i].rect.z * scale, 1e-2f) << line.text;
                EXPECT_GE(line.rect.x, cardRect.XMin()) << line.text;
                EXPECT_LE(line.rect.x + line.rect.z, cardRect.XMax()) << line.text;
                EXPECT_GE(line.rect.y, cardRect.YMin()) << line.text;
                EXPECT_LE(line.rect.y + line.rect.w, cardRect.YMax()) << line.text;
            }
        }
    }
}

}  // namespace
