#include "engine/core/Color.h"

#include <gtest/gtest.h>

using engine::Color;

namespace {

struct TimesCase {
    const char* name;
    Color color;
    Color tint;
    Color expected;
};

// Each channel is multiplied by the same channel of the other colour, alpha included.
const TimesCase kTimesCases[] = {
    {"white leaves a colour as it is", {0.2f, 0.4f, 0.6f, 0.8f}, Color::White(), {0.2f, 0.4f, 0.6f, 0.8f}},
    {"clear makes anything clear", {0.2f, 0.4f, 0.6f, 0.8f}, Color::Clear(), {0, 0, 0, 0}},
    {"channels are not mixed", {1, 0.5f, 0.25f, 1}, {0.5f, 0.25f, 1, 0.5f}, {0.5f, 0.125f, 0.25f, 0.5f}},
    {"a half-faded tint fades only the alpha", {0.5f, 1, 0, 1}, {1, 1, 1, 0.5f}, {0.5f, 1, 0, 0.5f}},
    {"overshoot is kept, not clamped", {2, 0.5f, 1, 1}, {0.75f, 4, -1, 1}, {1.5f, 2, -1, 1}},
};

TEST(ColorTest, TimesMultipliesChannelByChannel) {
    for (const TimesCase& c : kTimesCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.color.Times(c.tint), c.expected);
        EXPECT_EQ(c.tint.Times(c.color), c.expected);  // and either way round
    }
}

}  // namespace
