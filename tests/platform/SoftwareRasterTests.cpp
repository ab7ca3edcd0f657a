#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/sdl/SoftwareRaster.h"

using engine::Color;
using platform::SoftwareRaster;

namespace {

constexpr float kPi = 3.14159265358979f;
// Its blue, 0xEF, is larger than its alpha, 0xDE, which a premultiplied colour cannot have, so a
// properly blended pixel cannot pass for the sentinel.
constexpr uint32_t kSentinel = 0xDEADBEEFu;

// A 32×32 target inside a larger block whose rim holds a sentinel, so a write outside the
// target shows up even where it stays inside the allocation.
struct Canvas {
    // The pitch is counted in pixels, not bytes: 32 + 2 * 4 = 40.
    static constexpr int kSize = 32, kRim = 4, kPitch = kSize + 2 * kRim;
    std::vector<uint32_t> block = std::vector<uint32_t>(kPitch * kPitch, kSentinel);
    SoftwareRaster raster;

    // The target's first pixel is at index 4 * 40 + 4 = 164 of the block. The raster draws through
    // that pointer, so the block must not be resized afterwards. Clearing through the raster
    // covers the target alone and leaves the rim as it was.
    Canvas() {
        raster.Target(&block[kRim * kPitch + kRim], kSize, kSize, kPitch);
        raster.Clear(Color::Clear());
    }
    // Takes target coordinates and adds the rim itself, so (0, 0) is the first pixel that may be
    // drawn.
    uint32_t At(int x, int y) const { return block[static_cast<size_t>((y + kRim) * kPitch + x + kRim)]; }
    // With white drawn on clear, the alpha of a pixel is its coverage.
    float Coverage(int x, int y) const { return static_cast<float>(At(x, y) >> 24) / 255.0f; }
    // Adds up the coverage of the target, which for white on clear is the drawn area in square
    // pixels. Tests compare it with the shape's geometric area, which catches errors spread thinly
    // over an edge that single samples would miss. On an opaque background it is no use, since the
    // alpha is 1 everywhere.
    float Ink() const {
        float sum = 0.0f;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) sum += Coverage(x, y);
        }
        return sum;
    }
    // Walks the whole 40×40 block and skips the target, so a stray write on any of the four sides
    // is found.
    bool RimIntact() const {
        for (int y = 0; y < kPitch; ++y) {
            for (int x = 0; x < kPitch; ++x) {
                const bool inside = x >= kRim && x < kRim + kSize && y >= kRim && y < kRim + kSize;
                if (!inside && block[static_cast<size_t>(y * kPitch + x)] != kSentinel) return false;
            }
        }
        return true;
    }
    // Compares the whole word, not just the alpha, so stray colour in a transparent pixel counts
    // as well. It only makes sense on a canvas still cleared to transparent.
    bool Blank() const {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (At(x, y) != 0) return false;
            }
        }
        return true;
    }
};

struct CoverageCase {
    const char* what;
    int x, y;
    float expected;
};

// The tolerance of 0.02 is about five steps of an 8-bit alpha, room for rounding but not for an
// edge that is off by a tenth of a pixel.
void ExpectCoverage(const Canvas& canvas, std::initializer_list<CoverageCase> cases) {
    for (const CoverageCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(canvas.Coverage(c.x, c.y), c.expected, 0.02f) << "pixel " << c.x << "," << c.y;
    }
}

TEST(SoftwareRasterTest, DiscCoverageFallsFromOneToZeroAcrossOnePixelAtTheRim) {
    Canvas canvas;
    // Centred on a pixel centre, so pixel (x, 16) has its centre |x - 16| from the middle.
    canvas.raster.FillDisc({16.5f, 16.5f}, 8.0f, Color::White());
    // The expected values are the radius minus the distance plus a half, held between 0 and 1.
    // Pixel 23 gives 8 - 7 + 0.5, so 1; pixel 24 gives 8 - 8 + 0.5 = 0.5; pixel 25 falls below 0.
    ExpectCoverage(canvas, {{"centre", 16, 16, 1.0f},
                            {"just inside", 23, 16, 1.0f},
                            {"centre on the boundary", 24, 16, 0.5f},
                            {"a pixel out", 25, 16, 0.0f},
                            {"left boundary", 8, 16, 0.5f},
                            {"top boundary", 16, 8, 0.5f},
                            {"far corner", 0, 0, 0.0f}});
    EXPECT_NEAR(canvas.Ink(), kPi * 64.0f, kPi * 64.0f * 0.01f);

    Canvas quarter;
    // By the same rule pixel 24 gets 7.75 - 8 + 0.5 = 0.25, which shows that the softening follows
    // fractions of a pixel.
    quarter.raster.FillDisc({16.5f, 16.5f}, 7.75f, Color::White());
    ExpectCoverage(quarter, {{"boundary a quarter pixel short of the centre", 24, 16, 0.25f}});
}

TEST(SoftwareRasterTest, RingLeavesItsHoleAndSoftensBothRims) {
    Canvas canvas;
    // The second number is the inner radius and not a thickness. Here both readings give 5, but a
    // ring of 5 and 5 is expected to draw nothing in the test of degenerate input.
    canvas.raster.FillRing({16.5f, 16.5f}, 10.0f, 5.0f, Color::White());
    ExpectCoverage(canvas, {{"hole", 16, 16, 0.0f},
                            {"inner rim", 21, 16, 0.5f},
                            {"band", 24, 16, 1.0f},
                            {"outer rim", 26, 16, 0.5f},
                            {"outside", 27, 16, 0.0f}});
    EXPECT_NEAR(canvas.Ink(), kPi * (100.0f - 25.0f), kPi * 75.0f * 0.015f);
}

TEST(SoftwareRasterTest, RoundedRectCutsItsCornersAndKeepsStraightEdgesCrisp) {
    Canvas canvas;
    // The rectangle is given as x, y, width and height, so it spans 4 to 28 across and 4 to 20
    // down. Pixel (5, 5) has its centre 4.5 from (10, 10) on both axes, 6.364 in all, which leaves
    // 6 - 6.364 + 0.5 = 0.136.
    canvas.raster.FillRect({4.0f, 4.0f, 24.0f, 16.0f}, 6.0f, Color::White());
    // The top-left corner's circle is centred at (10, 10).
    ExpectCoverage(canvas, {{"corner pixel is outside the arc", 4, 4, 0.0f},
                            {"on the diagonal, just outside the arc", 5, 5, 0.136f},
                            {"on the diagonal, inside", 6, 6, 1.0f},
                            {"top edge, on a pixel boundary", 16, 4, 1.0f},
                            {"above the top edge", 16, 3, 0.0f},
                            {"left edge", 4, 12, 1.0f},
                            {"bottom-right corner pixel", 27, 19, 0.0f},
                            {"middle", 16, 12, 1.0f}});
    // Each corner loses a 6×6 square less a quarter disc. Together that is (4 - pi) * 36, about
    // 30.9 of the 384 pixels.
    EXPECT_NEAR(canvas.Ink(), 24.0f * 16.0f - (4.0f - kPi) * 36.0f, 2.0f);

    Canvas square;
    // Without rounding an edge pixel is covered by the part of it that the rectangle overlaps. The
    // sides lie at 2.25 and 6.25, so pixel 2 keeps three quarters and pixel 6 gets one.
    square.raster.FillRect({2.25f, 2.0f, 4.0f, 4.0f}, 0.0f, Color::White());
    ExpectCoverage(square, {{"left edge a quarter into the pixel", 2, 3, 0.75f},
                            {"right edge a quarter into the pixel", 6, 3, 0.25f},
                            {"inside", 4, 3, 1.0f}});

    // A radius beyond half the short side gives a stadium, not a bulge.
    Canvas stadium;
    // The radius has to be held to half the height, 4. That leaves a 16×8 middle and two half
    // discs, about 128 + 50.3 pixels.
    stadium.raster.FillRect({4.0f, 4.0f, 24.0f, 8.0f}, 100.0f, Color::White());
    EXPECT_NEAR(stadium.Ink(), 16.0f * 8.0f + kPi * 16.0f, 2.0f);
}

TEST(SoftwareRasterTest, CapsulesHaveRoundEndsAndTheSameInkAtAnyAngle) {
    const float expected = 16.0f * 8.0f + kPi * 16.0f;  // 16 long, 8 thick
    Canvas flat;
    flat.raster.FillCapsule({8.0f, 16.0f}, {24.0f, 16.0f}, 8.0f, Color::White());
    ExpectCoverage(flat, {{"body", 16, 13, 1.0f}, {"cap, inside", 26, 15, 1.0f}, {"above the body", 16, 11, 0.0f}});
    // The cap ends at x = 28 on the axis and curls away above and below it.
    EXPECT_GT(flat.Coverage(27, 15), 0.8f);
    EXPECT_LT(flat.Coverage(28, 15), 0.15f);
    EXPECT_EQ(flat.Coverage(29, 15), 0.0f);
    EXPECT_LT(flat.Coverage(27, 12), 0.5f) << "the corner beyond the cap's curve";
    EXPECT_NEAR(flat.Ink(), expected, expected * 0.01f);

    Canvas slanted;
    const glm::vec2 direction = glm::normalize(glm::vec2(3.0f, 2.0f)) * 8.0f;
    slanted.raster.FillCapsule(glm::vec2(16.0f) - direction, glm::vec2(16.0f) + direction, 8.0f, Color::White());
    EXPECT_NEAR(slanted.Ink(), expected, expected * 0.01f);

    Canvas dot;
    dot.raster.FillCapsule({16.0f, 16.0f}, {16.0f, 16.0f}, 10.0f, Color::White());
    EXPECT_NEAR(dot.Ink(), kPi * 25.0f, kPi * 25.0f * 0.01f) << "a zero-length line is a dot";
}

TEST(SoftwareRasterTest, HoledRectEasesInAcrossItsRimAndIsPlainBeyond) {
    Canvas canvas;
    // A hole 16 wide at (8, 8) with corners of 4 and a rim of 4: smoothstep of the distance out over 4.
    canvas.raster.FillHoledRect({0, 0, 32, 32}, {8, 8, 16, 16}, 4.0f, 4.0f, Color::White());
    ExpectCoverage(canvas, {{"the hole's middle", 16, 16, 0.0f},
                            {"inside the hole by its edge", 8, 16, 0.0f},
                            {"half a pixel out", 7, 16, 0.043f},
                            {"two and a half out", 5, 16, 0.684f},
                            {"past the rim", 3, 16, 1.0f},
                            {"above the hole", 16, 5, 0.684f},
                            {"the target's corner", 0, 0, 1.0f}});
    // Out of the rounded corner the same distance reads the same: the pixel at (6, 6) is
    // sqrt(2) * 6.5 - 4 = 5.19 from the arc centred at (12, 12), so past the rim.
    EXPECT_NEAR(canvas.Coverage(6, 6), 1.0f, 0.02f);
    EXPECT_GT(canvas.Coverage(8, 8), 0.0f);  // the hole's own corner is rounded off
    float previous = 0.0f;
    for (int x = 8; x >= 0; --x) {
        EXPECT_GE(canvas.Coverage(x, 20), previous) << x;
        previous = canvas.Coverage(x, 20);
    }
    EXPECT_TRUE(canvas.RimIntact());

    // Nonsense holes leave a plain rectangle; a rectangle past the target and the clip stay inside.
    struct Case {
        const char* what;
        glm::vec4 rect, hole;
        float radius, softness;
        float ink;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"no hole", {0, 0, 32, 32}, {8, 8, 0, 16}, 4, 4, 32 * 16},
        {"NaN hole", {0, 0, 32, 32}, {nan, 8, 16, 16}, 4, 4, 32 * 16},
        {"NaN radius and softness keep a square hole with a one-pixel rim",
         {0, 0, 32, 32},
         {8, 8, 16, 16},
         nan,
         nan,
         // the plain part, less half of each pixel along the hole's sides and a fifth of its two corners
         32 * 16 - 16 * 8 - 32 * 0.5f - 2 * 0.207f},
        {"far past the target", {-1e9f, -1e9f, 2e9f, 2e9f}, {-100, -100, 10, 10}, 4, 4, 32 * 16},
        {"NaN rectangle", {nan, 0, 32, 32}, {8, 8, 16, 16}, 4, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas half;
        half.raster.PushClip({0, 0, 32, 16});
        half.raster.FillHoledRect(c.rect, c.hole, c.radius, c.softness, Color::White());
        EXPECT_NEAR(half.Ink(), c.ink, 1.0f);
        EXPECT_EQ(half.Coverage(4, 20), 0.0f) << "below the clip";
        EXPECT_TRUE(half.RimIntact());
    }
}

TEST(SoftwareRasterTest, ConcavePolygonsFillInsideButNotTheNotch) {
    // An L with one inward corner at (12, 12). Filling its convex hull, or a fan of triangles from
    // one point without regard to sign, would colour the notch.
    const std::vector<glm::vec2> ell{{4, 4}, {28, 4}, {28, 12}, {12, 12}, {12, 28}, {4, 28}};
    std::vector<glm::vec2> reversed(ell.rbegin(), ell.rend());
    // The outline is drawn in both directions, since callers may list the points either way round
    // and the fill must not depend on it.
    for (const auto& outline : {ell, reversed}) {
        Canvas canvas;
        canvas.raster.FillPolygon(outline, Color::White());
        ExpectCoverage(canvas, {{"upright", 6, 20, 1.0f},
                                {"foot", 20, 8, 1.0f},
                                {"notch", 20, 20, 0.0f},
                                {"inner corner, outside", 12, 12, 0.0f},
                                {"inner corner, inside", 11, 11, 1.0f}});
        // An arm of 24×8 and one of 8×16 make 320 pixels. All edges lie on pixel boundaries, so
        // hardly any tolerance is needed.
        EXPECT_NEAR(canvas.Ink(), 24.0f * 8.0f + 8.0f * 16.0f, 0.5f);
    }

    // A five-pointed star: its middle is filled, the gaps between its points are not.
    std::vector<glm::vec2> star;
    // Ten corners, 36 degrees apart, alternate between radius 15 and radius 6. The first lies at
    // -90 degrees, which is straight up because y runs downwards.
    for (int i = 0; i < 10; ++i) {
        const float angle = -kPi * 0.5f + kPi * static_cast<float>(i) / 5.0f;
        const float r = i % 2 == 0 ? 15.0f : 6.0f;
        star.push_back(glm::vec2(16.0f) + r * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    Canvas canvas;
    canvas.raster.FillPolygon(star, Color::White());
    EXPECT_EQ(canvas.Coverage(15, 15), 1.0f);
    EXPECT_EQ(canvas.Coverage(15, 6), 1.0f) << "inside the top point";
    // The inner corner at -54 degrees is only 6 from the middle. A point 12 out in the same
    // direction is therefore past it, in pixel (23, 6), between two of the star's points.
    const glm::vec2 gap = glm::vec2(16.0f) + 12.0f * glm::vec2(std::cos(-kPi * 0.3f), std::sin(-kPi * 0.3f));
    EXPECT_EQ(canvas.Coverage(static_cast<int>(gap.x), static_cast<int>(gap.y)), 0.0f) << "between two points";
}

TEST(SoftwareRasterTest, SlantedEdgesGetTheirExactArea) {
    // A right triangle whose hypotenuse crosses pixels diagonally: area 8 × 8 / 2.
    Canvas canvas;
    canvas.raster.FillPolygon({{4, 4}, {12, 4}, {4, 12}}, Color::White());
    EXPECT_NEAR(canvas.Ink(), 32.0f, 0.05f);
    // The long side runs along x + y = 16. It passes through (7, 9) and (8, 8), two opposite
    // corners of pixel (7, 8), and so halves it.
    ExpectCoverage(canvas, {{"cut in half by the diagonal", 7, 8, 0.5f}, {"below it", 6, 6, 1.0f}});
}

TEST(SoftwareRasterTest, PolylineJoinsAreBlendedOnce) {
    Canvas canvas;
    // Half-transparent paint makes a double blend visible: drawing the two pieces one after the
    // other would leave 0.5 + 0.5 * 0.5 = 0.75 at the join. The line has to gather its coverage
    // first and blend once.
    canvas.raster.StrokePolyline({{4, 16}, {16, 16}, {16, 4}}, 6.0f, Color::White().WithAlpha(0.5f));
    const float straight = canvas.Coverage(8, 16), join = canvas.Coverage(16, 16);
    EXPECT_NEAR(straight, 0.5f, 0.01f);
    EXPECT_NEAR(join, straight, 0.01f) << "where the two pieces overlap";
    EXPECT_NEAR(canvas.Coverage(16, 8), straight, 0.01f);
    EXPECT_EQ(canvas.Coverage(24, 24), 0.0f);
}

TEST(SoftwareRasterTest, BlendsSourceOverWithPremultipliedResults) {
    struct Case {
        const char* what;
        Color below, paint;
        uint32_t expected;
    };
    // Words are alpha, red, green, blue from the top byte down. Half alpha rounds to 128 of 255,
    // so red over blue gives 0x80 red and leaves 127, or 0x7F, of the blue. Over nothing the red
    // is stored already multiplied by its alpha, as 0x80 and not 0xFF.
    const Case cases[] = {
        {"opaque replaces", Color::Blue(), Color::Red(), 0xFFFF0000u},
        {"half red over blue", Color::Blue(), Color::Red().WithAlpha(0.5f), 0xFF80007Fu},
        {"half white over black", Color::Black(), Color::White().WithAlpha(0.5f), 0xFF808080u},
        {"half red over nothing is stored premultiplied", Color::Clear(), Color::Red().WithAlpha(0.5f), 0x80800000u},
        {"clear changes nothing", Color::Green(), Color::Red().WithAlpha(0.0f), 0xFF00FF00u},
        {"channels beyond one are clamped", Color::Black(), Color(2.0f, -1.0f, 0.5f, 1.0f), 0xFFFF0080u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas;
        canvas.raster.Clear(c.below);
        canvas.raster.FillRect({0, 0, 32, 32}, 0.0f, c.paint);
        EXPECT_EQ(canvas.At(10, 10), c.expected);
        // Fully clear paint must leave the pixel exactly as it was, also when it comes through the
        // polygon path and at the last pixel of the target.
        canvas.raster.FillPolygon({{0, 0}, {32, 0}, {32, 32}, {0, 32}}, Color::Clear());
        EXPECT_EQ(canvas.At(31, 31), c.expected);
    }
    // Partly covered edge pixels blend by their coverage.
    Canvas edge;
    edge.raster.Clear(Color::Black());
    // The right edge at 4.5 covers half of pixel 4, so white over black gives 0x80 there, while
    // the alpha stays full on an opaque background.
    edge.raster.FillRect({0.0f, 0.0f, 4.5f, 4.0f}, 0.0f, Color::White());
    EXPECT_EQ(edge.At(4, 1), 0xFF808080u);
}

TEST(SoftwareRasterTest, ClipsNestByIntersectionAndPopRestores) {
    Canvas canvas;
    SoftwareRaster& raster = canvas.raster;
    using Box = SoftwareRaster::Box;
    // With no clip pushed, the clip is the whole target.
    EXPECT_EQ(raster.Clip(), (Box{0, 0, 32, 32}));
    raster.PushClip({0, 0, 16, 16});
    raster.PushClip({8, 8, 40, 40});
    // The new clip is cut down to the one below it: (8, 8) to (40, 40) within (0, 0) to (16, 16)
    // leaves 8×8 pixels. The right and bottom edges are exclusive, so column 15 is drawn and
    // column 16 is not.
    EXPECT_EQ(raster.Clip(), (Box{8, 8, 16, 16}));
    raster.FillRect({0, 0, 32, 32}, 0.0f, Color::White());
    EXPECT_EQ(canvas.Ink(), 64.0f);
    EXPECT_EQ(canvas.Coverage(8, 8), 1.0f);
    EXPECT_EQ(canvas.Coverage(7, 8), 0.0f);
    EXPECT_EQ(canvas.Coverage(16, 15), 0.0f);
    raster.PopClip();
    EXPECT_EQ(raster.Clip(), (Box{0, 0, 16, 16}));
    // This clip lies wholly outside the one still on the stack. The disc drawn under it must add
    // nothing to the 64 pixels from before, although it lies inside the target.
    raster.PushClip({20, 20, 30, 30});
    EXPECT_TRUE(raster.Clip().Empty()) << "disjoint clips leave nothing";
    raster.FillDisc({25, 25}, 5.0f, Color::White());
    EXPECT_EQ(canvas.Ink(), 64.0f);
    raster.PopClip();
    raster.PopClip();
    raster.PopClip();  // one too many is ignored
    EXPECT_EQ(raster.Clip(), (Box{0, 0, 32, 32}));
    // With all clips gone the fill reaches 32 * 32 = 1024 pixels again, so the surplus pop has not
    // damaged the base clip.
    raster.FillRect({0, 0, 32, 32}, 0.0f, Color::White());
    EXPECT_EQ(canvas.Ink(), 1024.0f);
}

TEST(SoftwareRasterTest, ClippedShapesMatchTheUnclippedOnesInsideTheClip) {
    // Edges cross the clip's sides within a row, which must not change any pixel inside.
    const std::function<void(SoftwareRaster&)> shapes[] = {
        [](SoftwareRaster& r) {
            r.FillPolygon({{-20.3f, 3.1f}, {30.7f, 9.9f}, {12.2f, 30.6f}}, Color::White());
        },
        [](SoftwareRaster& r) {
            r.FillCapsule({-4.0f, 2.0f}, {40.0f, 29.0f}, 7.0f, Color::White());
        },
        [](SoftwareRaster& r) {
            r.FillDisc({13.3f, 15.8f}, 11.2f, Color::White());
        },
        [](SoftwareRaster& r) {
            r.FillRect({3.3f, 5.1f, 20.0f, 19.0f}, 5.0f, Color::White());
        },
    };
    for (size_t i = 0; i < std::size(shapes); ++i) {
        SCOPED_TRACE(i);
        Canvas whole, clipped;
        shapes[i](whole.raster);
        clipped.raster.PushClip({9, 7, 21, 25});
        shapes[i](clipped.raster);
        for (int y = 0; y < Canvas::kSize; ++y) {
            for (int x = 0; x < Canvas::kSize; ++x) {
                const bool inside = x >= 9 && x < 21 && y >= 7 && y < 25;
                // The area sums run from another origin when clipped, so allow a rounding step.
                ASSERT_NEAR(clipped.Coverage(x, y), inside ? whole.Coverage(x, y) : 0.0f, 1.01f / 255.0f)
                    << x << "," << y;
            }
        }
    }
}

TEST(SoftwareRasterTest, ShapesPartlyOrWhollyOutsideNeverWriteOutsideTheTarget) {
    const float huge = 1e30f;
    const uint8_t glyph[6 * 6] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                  255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                  255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    const std::function<void(SoftwareRaster&)> draws[] = {
        [](SoftwareRaster& r) {
            r.FillDisc({-3.0f, 10.0f}, 9.0f, Color::White());
        },
        [](SoftwareRaster& r) {
            r.FillDisc({31.5f, 31.5f}, 6.0f, Color::White());
        },
        [](SoftwareRaster& r) {
            r.FillDisc({100.0f, 100.0f}, 6.0f, Color::White());
        },
        [](SoftwareRaster& r) {
            r.FillRing({0.0f, 0.0f}, 40.0f, 30.0f, Color::White());
        },
        [](SoftwareRaster& r) {
            r.FillRect({-100.0f, -100.0f, 1000.0f, 1000.0f}, 30.0f, Color::White());
        },
        [](SoftwareRaster& r) {
            r.FillRect({30.5f, -2.0f, 10.0f, 40.0f}, 0.0f, Color::White().WithAlpha(0.5f));
        },
        [](SoftwareRaster& r) {
            r.FillCapsule({-50.0f, -50.0f}, {100.0f, 80.0f}, 9.0f, Color::White());
        },
        [](SoftwareRaster& r) {
            r.FillCapsule({-10.0f, 31.9f}, {45.0f, 31.9f}, 3.0f, Color::White());
        },
        [&](SoftwareRaster& r) {
            r.FillPolygon({{-huge, -huge}, {huge, -huge}, {0.0f, huge}}, Color::White());
        },
        [](SoftwareRaster& r) {
            r.FillPolygon({{-1e6f, 16.0f}, {1e6f, 15.0f}, {16.0f, 1e6f}}, Color::White());
        },
        [](SoftwareRaster& r) {
            r.FillPolygon({{31.0f, 31.0f}, {40.0f, 31.5f}, {33.0f, 45.0f}}, Color::White());
        },
        [](SoftwareRaster& r) {
            r.StrokePolyline({{-5.0f, 5.0f}, {40.0f, 16.0f}, {-5.0f, 30.0f}}, 6.0f, Color::White());
        },
        [&](SoftwareRaster& r) {
            r.BlitGlyph(glyph, 6, 6, 6, SoftwareRaster::GlyphFormat::Alpha8, -3, -3, Color::White());
        },
        [&](SoftwareRaster& r) {
            r.BlitGlyph(glyph, 6, 6, 6, SoftwareRaster::GlyphFormat::Alpha8, 29, 30, Color::White());
        },
        [&](SoftwareRaster& r) {
            r.BlitGlyph(glyph, 6, 6, 6, SoftwareRaster::GlyphFormat::Alpha8, -100, 5, Color::White());
        },
    };
    for (size_t i = 0; i < std::size(draws); ++i) {
        SCOPED_TRACE(i);
        Canvas canvas;
        draws[i](canvas.raster);
        EXPECT_TRUE(canvas.RimIntact());
    }
    // The ones that reach into the target still draw there.
    Canvas corner;
    draws[1](corner.raster);
    EXPECT_GT(corner.Coverage(31, 31), 0.9f);
    Canvas everything;
    draws[4](everything.raster);
    EXPECT_EQ(everything.Ink(), 1024.0f);
}

TEST(SoftwareRasterTest, DegenerateInputDrawsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::function<void(SoftwareRaster&)> draws[] = {
        [](SoftwareRaster& r) {
            r.FillDisc({16, 16}, 0.0f, Color::White());
        },
        [](SoftwareRaster& r) {
            r.FillDisc({16, 16}, -4.0f, Color::White());
        },
        [&](SoftwareRaster& r) {
            r.FillDisc({nan, 16}, 5.0f, Color::White());
        },
        [&](SoftwareRaster& r) {
            r.FillDisc({16, 16}, nan, Color::White());
        },
        [](SoftwareRaster& r) {
            r.FillRing({16, 16}, 5.0f, 5.0f, Color::White());
        },
        [](SoftwareRaster& r) {
            r.FillRing({16, 16}, 0.0f, 0.0f, Color::White());
        },
        [](SoftwareRaster& r) {
            r.FillRect({4, 4, 0, 10}, 2.0f, Color::White());
        },
        [](SoftwareRaster& r) {
            r.FillRect({4, 4, 10, -3}, 0.0f, Color::White());
        },
        [&](SoftwareRaster& r) {
            r.FillRect({nan, 4, 10, 10}, 0.0f, Color::White());
        },
        [&](SoftwareRaster& r) {
            r.FillRect({4, 4, inf, 10}, 0.0f, Color::White());
        },
        [](SoftwareRaster& r) {
            r.FillCapsule({4, 4}, {20, 20}, 0.0f, Color::White());
        },
        [&](SoftwareRaster& r) {
            r.FillCapsule({4, 4}, {20, 20}, nan, Color::White());
        },
        [&](SoftwareRaster& r) {
            r.FillCapsule({4, 4}, {inf, 20}, 4.0f, Color::White());
        },
        [](SoftwareRaster& r) {
            r.FillPolygon({{4, 4}, {20, 20}}, Color::White());
        },
        [](SoftwareRaster& r) { r.FillPolygon({}, Color::White()); },
        [](SoftwareRaster& r) {
            r.FillPolygon({{4, 4}, {20, 20}, {12, 12}}, Color::White());
        },
        [&](SoftwareRaster& r) {
            r.FillPolygon({{4, 4}, {20, nan}, {4, 20}}, Color::White());
        },
        [](SoftwareRaster& r) {
            r.StrokePolyline({{4, 4}}, 4.0f, Color::White());
        },
        [](SoftwareRaster& r) {
            r.StrokePolyline({{4, 4}, {20, 4}}, -1.0f, Color::White());
        },
        [](SoftwareRaster& r) {
            r.FillDisc({16, 16}, 5.0f, Color::White().WithAlpha(0.0f));
        },
        [](SoftwareRaster& r) {
            r.BlitGlyph(nullptr, 4, 4, 4, SoftwareRaster::GlyphFormat::Alpha8, 0, 0, Color::White());
        },
    };
    for (size_t i = 0; i < std::size(draws); ++i) {
        SCOPED_TRACE(i);
        Canvas canvas;
        draws[i](canvas.raster);
        EXPECT_TRUE(canvas.Blank());
        EXPECT_TRUE(canvas.RimIntact());
    }
    // Without a target nothing is drawn at all.
    SoftwareRaster none;
    none.Target(nullptr, 32, 32, 32);
    none.Clear(Color::White());
    none.FillRect({0, 0, 32, 32}, 0.0f, Color::White());
    EXPECT_EQ(none.Width(), 0);
}

TEST(SoftwareRasterTest, GlyphsAreTintedAndBlendedByTheirCoverage) {
    Canvas canvas;
    canvas.raster.Clear(Color::Black());
    // Two pixels of each row are drawn and the third byte is padding. The first row's padding is
    // 255, so reading the pitch as the width would turn pixel (7, 6) green.
    const uint8_t mask[2 * 3] = {0, 128, 255, 64, 255, 0};  // 3 wide, pitch 3
    canvas.raster.BlitGlyph(mask, 2, 2, 3, SoftwareRaster::GlyphFormat::Alpha8, 5, 6, Color::Green());
    EXPECT_EQ(canvas.At(5, 6), 0xFF000000u) << "no coverage";
    EXPECT_EQ(canvas.At(6, 6), 0xFF008000u) << "half coverage";
    EXPECT_EQ(canvas.At(5, 7), 0xFF004000u);
    EXPECT_EQ(canvas.At(6, 7), 0xFF00FF00u) << "full coverage";
    EXPECT_EQ(canvas.At(7, 6), 0xFF000000u) << "the pitch's padding is not drawn";

    // The mask's 255 at the lower right times an alpha of 0.5 gives half white over black, 0x80 in
    // each colour channel.
    canvas.raster.BlitGlyph(mask, 2, 2, 3, SoftwareRaster::GlyphFormat::Alpha8, 10, 10, Color::White().WithAlpha(0.5f));
    EXPECT_EQ(canvas.At(11, 11), 0xFF808080u) << "the tint's alpha scales the coverage";

    // A coloured image keeps its colours, times the tint.
    const uint32_t image[2] = {0xFFFF8000u, 0x80FFFFFFu};
    // A glyph's pitch is in bytes, so two 4-byte pixels make 8, whereas the target's pitch counts
    // pixels. The image's colours are not premultiplied: its second pixel is full white at half
    // alpha and comes out as 0x80 over black.
    canvas.raster.BlitGlyph(image, 2, 1, 8, SoftwareRaster::GlyphFormat::Argb32, 20, 20, Color::White());
    EXPECT_EQ(canvas.At(20, 20), 0xFFFF8000u);
    EXPECT_EQ(canvas.At(21, 20), 0xFF808080u);
    // The tint multiplies channel by channel. Orange FF8000 keeps its red and loses its green, and
    // the alpha of 0.5 then halves the red over black.
    canvas.raster.BlitGlyph(image, 2, 1, 8, SoftwareRaster::GlyphFormat::Argb32, 20, 22, Color(1.0f, 0.0f, 1.0f, 0.5f));
    EXPECT_EQ(canvas.At(20, 22), 0xFF800000u);

    // Clipped like any shape.
    canvas.raster.PushClip({0, 0, 26, 26});
    // The clip ends before column 26, so the first of the two pixels is drawn and the second
    // leaves the black background alone.
    canvas.raster.BlitGlyph(image, 2, 1, 8, SoftwareRaster::GlyphFormat::Argb32, 25, 25, Color::White());
    EXPECT_EQ(canvas.At(25, 25), 0xFFFF8000u);
    EXPECT_EQ(canvas.At(26, 25), 0xFF000000u);
}

}  // namespace
