// The colour-blind symbols as a player sees them on a phone: drawn by the software renderer at
// the size a figure's chest shows them in a 540x960 window, every two symbols must differ in shape
// by whole pixels, even after the best fit of one onto the other in size and place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "SoftwareFrame.h"
#include "engine/render/DrawList.h"
#include "puzzle/content/StickmanColor.h"
#include "view/StickmanPalette.h"
#include "view/SymbolShape.h"

namespace {

constexpr int kSide = 32;  // the close-up frame, pixels
const glm::vec2 kCenter{kSide * 0.5f, kSide * 0.5f};

using Mask = std::vector<float>;  // coverage 0..1 per pixel
using Painter = std::function<void(engine::DrawList&, glm::vec2 center, float size)>;

// What `paint` covers, white on black.
Mask Coverage(const Painter& paint, glm::vec2 center, float size) {
    app_test::SoftwareFrame frame(kSide, kSide);
    engine::DrawList list;
    paint(list, center, size);
    frame.Render(list, engine::Color::Black());
    Mask mask;
    mask.reserve(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) mask.push_back(static_cast<float>((frame.Pixel(x, y) >> 16) & 0xFF) / 255.0f);
    }
    return mask;
}

// The share of the two marks' pixels that differ: 0 the same mask, 1 no pixel in common.
float Difference(const Mask& a, const Mask& b) {
    float differ = 0.0f, either = 0.0f;
    for (size_t i = 0; i < a.size(); ++i) {
        differ += std::abs(a[i] - b[i]);
        either += std::max(a[i], b[i]);
    }
    return either > 0.0f ? differ / either : 0.0f;
}

// How different `b` is from `a` drawn at `size`, after `b` is fitted onto `a` as well as it can
// be: scaled by up to a fifth either way and moved by up to a pixel. What is left is shape.
float ShapeDifference(const Painter& a, const Painter& b, float size) {
    const Mask fixed = Coverage(a, kCenter, size);
    float best = 1.0f;
    for (float scale = 0.8f; scale <= 1.2001f; scale += 0.05f) {
        for (float dx = -1.0f; dx <= 1.0f; dx += 0.5f) {
            for (float dy = -1.0f; dy <= 1.0f; dy += 0.5f) {
                best = std::min(best, Difference(fixed, Coverage(b, kCenter + glm::vec2(dx, dy), size * scale)));
            }
        }
    }
    return best;
}

Painter Symbol(std::string_view name) {
    return [name](engine::DrawList& list, glm::vec2 center, float size) {
        Veltrasko::SymbolShape::Draw(list, name, center, size, engine::Color::White(), 0.0f);
    };
}

// The hexagon the orange stickmen used to carry, beside the circle of the red ones.
Painter Hexagon() {
    return [](engine::DrawList& list, glm::vec2 center, float size) {
        std::vector<glm::vec2> points;
        for (int i = 0; i < 6; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / 6.0f;
            points.emplace_back(center + glm::vec2(std::cos(angle), std::sin(angle)) * (size * 0.5f * 0.92f));
        }
        list.Polygon(points, engine::Color::White(), 0.0f);
    };
}

// At least this share of the pixels of two marks differs after the best fit. At ten pixels a mark
// covers some 55 pixels, so this is six or more whole pixels: the four corners a square has and a
// circle lacks, a point or a notch a player sees. A circle and a hexagon of that size differ by
// about 0.07 (a pixel's edge shading here and there) and a player takes one for the other; the
// closest two symbols, the circle and the square, differ by about 0.155, every other two by 0.24
// or more.
constexpr float kDistinct = 0.12f;

// The sizes a chest symbol is drawn at in a 540x960 window, from the smallest figure on the
// farthest slot to a figure held up close (the level framing test keeps every slot above the first).
const float kDrawnSizes[] = {10.0f, 14.0f};

TEST(SymbolShapeFramesTest, EveryTwoColoursSymbolsDifferInShapeAtPhoneSize) {
    using Veltrasko::StickmanColor;
    const StickmanColor colors[] = {StickmanColor::Red,    StickmanColor::Green, StickmanColor::Blue,
                                    StickmanColor::Purple, StickmanColor::Pink,  StickmanColor::Yellow,
                                    StickmanColor::Orange, StickmanColor::White};
    for (const float size : kDrawnSizes) {
        for (size_t i = 0; i < std::size(colors); ++i) {
            for (size_t j = 0; j < std::size(colors); ++j) {
                if (i == j) continue;
                const std::string_view a = Veltrasko::StickmanPalette::SymbolOf(colors[i]);
                const std::string_view b = Veltrasko::StickmanPalette::SymbolOf(colors[j]);
                const float difference = ShapeDifference(Symbol(a), Symbol(b), size);
                EXPECT_GT(difference, kDistinct) << a << " and " << b << " at " << size << " px";
                if (std::getenv("POPLINE_SYMBOL_TABLE"))
                    std::printf("%5.1f %-9s %-9s %.3f\n", size, std::string(a).c_str(), std::string(b).c_str(),
                                difference);
            }
        }
    }
}

// The eight symbols as the figures wear them, light on dark bodies and dark on light ones, at each
// drawn size: every mark must stand out from its body (and with POPLINE_SHOTS set, the strip is
// kept as symbols.png, four times enlarged, for a person to look at).
TEST(SymbolShapeFramesTest, EverySymbolStandsOutFromItsBody) {
    using Veltrasko::StickmanColor;
    const StickmanColor colors[] = {StickmanColor::Red,    StickmanColor::Green, StickmanColor::Blue,
                                    StickmanColor::Purple, StickmanColor::Pink,  StickmanColor::Yellow,
                                    StickmanColor::Orange, StickmanColor::White};
    constexpr int kCell = 24;
    app_test::SoftwareFrame frame(kCell * 8, kCell * 2);
    engine::DrawList list;
    std::vector<glm::vec2> centers;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 8; ++i) {
            const engine::Color body = Veltrasko::StickmanPalette::ColorOf(colors[i]);
            const glm::vec2 center(kCell * (i + 0.5f), kCell * (row + 0.5f));
            list.Rect({center.x - kCell * 0.5f, center.y - kCell * 0.5f, kCell, kCell}, body, 0.0f);
            Veltrasko::SymbolShape::Draw(list, Veltrasko::StickmanPalette::SymbolOf(colors[i]), center,
                                         kDrawnSizes[row], Veltrasko::StickmanPalette::MarkOn(body), 1.0f);
            centers.push_back(center);
        }
    }
    frame.Render(list, engine::Color::Black(), "symbols.png");
    for (size_t k = 0; k < centers.size(); ++k) {
        const engine::Color body = Veltrasko::StickmanPalette::ColorOf(colors[k % 8]);
        const engine::Color middle = frame.At({centers[k].x, centers[k].y});
        const float contrast =
            std::abs(0.299f * (middle.r - body.r) + 0.587f * (middle.g - body.g) + 0.114f * (middle.b - body.b));
        EXPECT_GT(contrast, 0.35f) << Veltrasko::StickmanColorName(colors[k % 8]) << " at " << kDrawnSizes[k / 8];
    }
}

TEST(SymbolShapeFramesTest, TheMeasureTakesACircleAndAHexagonForOneShape) {
    for (const float size : kDrawnSizes) {
        SCOPED_TRACE(size);
        EXPECT_LT(ShapeDifference(Symbol("circle"), Hexagon(), size), kDistinct);
        EXPECT_LT(ShapeDifference(Hexagon(), Symbol("circle"), size), kDistinct);
        // A symbol a little larger and off by half a pixel is still the same shape.
        EXPECT_LT(ShapeDifference(
                      Symbol("star"),
                      [](engine::DrawList& list, glm::vec2 center, float drawn) {
                          Veltrasko::SymbolShape::Draw(list, "star", center + glm::vec2(0.5f, 0.0f), drawn * 1.1f,
                                                       engine::Color::White(), 0.0f);
                      },
                      size),
                  0.05f);
    }
}

}  // namespace
