#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/content/StickmanColor.h"

using Veltrasko::StickmanColor;

namespace {

struct ColorCase {
    StickmanColor color;
    int value;
    std::string_view name;
};

const std::vector<ColorCase> kColors = {
    {StickmanColor::Red, 0, "Red"},       {StickmanColor::Green, 1, "Green"}, {StickmanColor::Blue, 2, "Blue"},
    {StickmanColor::Purple, 3, "Purple"}, {StickmanColor::Pink, 4, "Pink"},   {StickmanColor::Yellow, 5, "Yellow"},
    {StickmanColor::Orange, 6, "Orange"}, {StickmanColor::White, 7, "White"},
};

TEST(StickmanColorTest, NamesAndValuesRoundTrip) {
    for (const ColorCase& c : kColors) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(static_cast<int>(c.color), c.value);
        EXPECT_EQ(Veltrasko::StickmanColorName(c.color), c.name);
        EXPECT_EQ(Veltrasko::ParseStickmanColor(c.name), c.color);
    }
}

TEST(StickmanColorTest, ParsingIsExactAndAnUnnamedValueHasNoName) {
    for (std::string_view text : {"red", "RED", "", " Red", "Red ", "Grey", "0"}) {
        EXPECT_EQ(Veltrasko::ParseStickmanColor(text), std::nullopt) << '"' << text << '"';
    }
    EXPECT_EQ(Veltrasko::StickmanColorName(static_cast<StickmanColor>(8)), "");
    EXPECT_EQ(Veltrasko::StickmanColorName(static_cast<StickmanColor>(-1)), "");
}

}  // namespace
