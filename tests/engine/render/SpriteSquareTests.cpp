#include "engine/render/SpriteSquare.h"

#include <gtest/gtest.h>

using engine::SpriteSquare;

namespace {

struct SquareCase {
    const char* name;
    glm::vec4 rect;
    glm::vec2 centre;
    float side;
    glm::vec2 lowerLeft;
};

const SquareCase kSquareCases[] = {
    {"a square rect is its own square", {10, 20, 40, 40}, {30, 40}, 40, {10, 20}},
    {"a wide rect centres it across", {0, 0, 100, 40}, {50, 20}, 40, {30, 0}},
    {"a tall rect centres it up and down", {-20, 100, 30, 90}, {-5, 145}, 30, {-20, 130}},
    {"an empty rect gives a point", {5, 6, 0, 12}, {5, 12}, 0, {5, 12}},
};

TEST(SpriteSquareTest, TheSquareIsTheLargestOneCentredInTheRect) {
    for (const SquareCase& c : kSquareCases) {
        SCOPED_TRACE(c.name);
        const SpriteSquare square(c.rect);
        EXPECT_EQ(square.Centre(), c.centre);
        EXPECT_EQ(square.Side(), c.side);
        EXPECT_EQ(square.At(0, 0), c.lowerLeft);
        EXPECT_EQ(square.At(0.5f, 0.5f), c.centre);
        EXPECT_EQ(square.At(1, 1), c.lowerLeft + glm::vec2(c.side));
        EXPECT_EQ(square.Bounds(), glm::vec4(c.lowerLeft, c.side, c.side));
    }
}

TEST(SpriteSquareTest, PointsAndBoxesAreFractionsOfTheSideFromTheLowerLeftCorner) {
    const SpriteSquare square({0, 0, 200, 100});  // the square is 50..150 across, 0..100 up
    EXPECT_EQ(square.At(0.25f, 0.75f), glm::vec2(75, 75));
    EXPECT_EQ(square.At(1.25f, -0.125f), glm::vec2(175, -12.5f));  // outside the square on purpose
    EXPECT_EQ(square.Box(0.125f, 0.25f, 0.5f, 0.25f), glm::vec4(62.5f, 25, 50, 25));
}

}  // namespace
