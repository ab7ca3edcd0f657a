#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/sdl/ShapeAtlas.h"
#include "platform/sdl/SoftwareRaster.h"

namespace {

using platform::ShapeAtlas;

// A disc drawn by SoftwareRaster, the renderer's reference for soft edges, centred on the middle
// of texel (middle, middle) of a size × size buffer; one alpha byte per texel.
std::vector<int> ReferenceDisc(float radius, float inner, int size, int middle, glm::vec2 phase) {
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0);
    platform::SoftwareRaster raster;
    raster.Target(pixels.data(), size, size, size);
    const glm::vec2 center = glm::vec2(static_cast<float>(middle) + 0.5f) + phase;
    if (inner > 0.0f) {
        raster.FillRing(center, radius, inner, engine::Color::White());
    } else {
        raster.FillDisc(center, radius, engine::Color::White());
    }
    std::vector<int> alpha;
    for (const uint32_t pixel : pixels) alpha.push_back(static_cast<int>(pixel >> 24));
    return alpha;
}

TEST(ShapeAtlasTest, AMaskMatchesTheSoftEdgedReferenceAtItsSize) {
    struct Case {
        float radius, inner;
        glm::vec2 phase;  // where the centre lies from the middle texel's centre
        int tolerance;    // in alpha steps of 255: an exact size and phase differ only by rounding
    };
    const Case cases[] = {
        {0.75f, 0.0f, {0, 0}, 1},
        {3.0f, 0.0f, {0, 0}, 1},
        {12.5f, 0.0f, {0.25f, 0.5f}, 1},
        {40.0f, 0.0f, {0.75f, 0}, 1},
        {64.0f, 0.0f, {0.75f, 0.75f}, 1},
        {10.0f, 7.0f, {0.5f, 0.25f}, 1},
        {30.0f, 28.5f, {0, 0}, 1},
        // Between two quantised sizes the edge moves by at most 1/16 pixel, between two phases by 1/8.
        {7.3f, 0.0f, {0, 0}, 17},
        {21.06f, 0.0f, {0, 0}, 17},
        {15.2f, 11.1f, {0, 0}, 17},
        {9.0f, 0.0f, {0.1f, 0.7f}, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << ", hole " << c.inner << ", phase " << c.phase.x
                                        << ", " << c.phase.y);
        ShapeAtlas atlas;
        const ShapeAtlas::Region* mask = atlas.FindPlaced(c.radius, c.inner, c.phase.x, c.phase.y);
        ASSERT_NE(mask, nullptr);
        ASSERT_EQ(mask->size, 2 * mask->middle + 1);
        const std::vector<int> reference = ReferenceDisc(c.radius, c.inner, mask->size, mask->middle, c.phase);
        int worst = 0, border = 0;
        for (int y = 0; y < mask->size; ++y) {
            for (int x = 0; x < mask->size; ++x) {
                const int got = atlas.At(mask->x + x, mask->y + y);
                worst = std::max(worst, std::abs(got - reference[static_cast<size_t>(y) * mask->size + x]));
                if (x == 0 || y == 0 || x == mask->size - 1 || y == mask->size - 1) border = std::max(border, got);
            }
        }
        EXPECT_LE(worst, c.tolerance);
        EXPECT_EQ(border, 0) << "the border stays empty, so filtering never reads a neighbour";
    }
}

TEST(ShapeAtlasTest, MasksAreKeptPerKindAndQuantisedSize) {
    ShapeAtlas atlas;
    const ShapeAtlas::Region* disc = atlas.Find(10.0f);
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(atlas.Find(10.0f), disc) << "the same size is drawn once";
    EXPECT_EQ(atlas.Find(10.05f), disc) << "within the same eighth of a pixel";
    EXPECT_NE(atlas.Find(10.125f), disc) << "the next eighth is a mask of its own";
    const ShapeAtlas::Region* ring = atlas.Find(10.0f, 8.0f);
    ASSERT_NE(ring, nullptr);
    EXPECT_NE(ring, disc) << "a ring is not the disc of its outer radius";
    EXPECT_NE(atlas.Find(10.0f, 6.0f), ring) << "nor a ring with another hole";
    EXPECT_NE(atlas.FindPlaced(10.0f, 0.0f, 0.25f, 0.0f), disc) << "nor the disc a quarter pixel over";
    EXPECT_EQ(atlas.FindPlaced(10.0f, 0.0f, 0.1f, 0.1f), disc) << "less than an eighth over is the same disc";
    EXPECT_EQ(atlas.MaskCount(), 5u);
    // Regions never overlap each other or the solid block.
    std::vector<const ShapeAtlas::Region*> regions = {disc, atlas.Find(10.125f), ring, atlas.Find(10.0f, 6.0f)};
    for (size_t i = 0; i < regions.size(); ++i) {
        EXPECT_GE(regions[i]->y, 4) << "below the solid block";
        for (size_t j = i + 1; j < regions.size(); ++j) {
            const auto* a = regions[i];
            const auto* b = regions[j];
            const bool apart =
                a->x + a->size <= b->x || b->x + b->size <= a->x || a->y + a->size <= b->y || b->y + b->size <= a->y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    EXPECT_EQ(atlas.At(static_cast<int>(atlas.SolidX()), static_cast<int>(atlas.SolidY())), 255);
    EXPECT_EQ(atlas.Find(ShapeAtlas::kMaxRadius + 1.0f), nullptr) << "too big: drawn as triangles";
    EXPECT_EQ(atlas.Find(0.0f), nullptr);
    EXPECT_EQ(atlas.Find(NAN), nullptr);
}

TEST(ShapeAtlasTest, AFullPageIsEmptiedAfterWhatWasDrawnFromItIsSentOff) {
    ShapeAtlas atlas(128);
    const int firstGeneration = atlas.Generation();
    int flushes = 0;
    const auto flush = [&] { ++flushes; };
    // Radii 8, 9, 10 ... each 23 texels and up: a 128-texel page holds a handful.
    float radius = 8.0f;
    const ShapeAtlas::Region* first = atlas.Find(radius, 0.0f, flush);
    ASSERT_NE(first, nullptr);
    while (atlas.Generation() == firstGeneration && radius < 60.0f) {
        radius += 1.0f;
        ASSERT_NE(atlas.Find(radius, 0.0f, flush), nullptr) << radius;
    }
    EXPECT_EQ(atlas.Generation(), firstGeneration + 1) << "the page was emptied once";
    EXPECT_EQ(flushes, 1) << "and what was drawn from it was sent off first";
    EXPECT_EQ(atlas.MaskCount(), 1u) << "only the mask that did not fit is on the new page";
    // What goes to the texture again: the solid block and the one mask, not the whole page.
    const ShapeAtlas::Dirty dirty = atlas.TakeDirty();
    const ShapeAtlas::Region* kept = atlas.Find(radius);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(dirty.x0, 0);
    EXPECT_EQ(dirty.y0, 0);
    EXPECT_GE(dirty.x1, kept->x + kept->size);
    EXPECT_GE(dirty.y1, kept->y + kept->size);
    EXPECT_LT(dirty.y1, 128) << "the empty rest of the page is not sent";
    EXPECT_TRUE(atlas.TakeDirty().Empty());
    // An evicted size is drawn again when asked for, and is dirty again.
    ASSERT_NE(atlas.Find(8.0f, 0.0f, flush), nullptr);
    EXPECT_EQ(atlas.MaskCount(), 2u);
    EXPECT_FALSE(atlas.TakeDirty().Empty());
    EXPECT_EQ(atlas.Find(60.0f, 0.0f, flush), nullptr) << "a mask bigger than an empty page is refused";
}

}  // namespace
