#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/DrawList.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

using engine::Color;

// SDL's software renderer on an offscreen surface: no display needed. The game area is
// 48×48 inside a 64×48 output, with 8-pixel letterbox bars left and right.
struct SoftwareOutput {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    static constexpr SDL_Rect kArea{8, 0, 48, 48};

    ~SoftwareOutput() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // 0xRRGGBB at (x, y) of the whole output, y down.
    uint32_t At(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFu;
    }
};

TEST(SdlRendererSoftwareTest, DrawsTheListFlippedIntoTheGameAreaAndKeepsTheBarsClear) {
    SoftwareOutput output;
    ASSERT_NE(output.renderer, nullptr) << SDL_GetError();
    platform::SdlRenderer drawer(output.renderer);
    engine::DrawList list;
    list.Rect({0, 0, 48, 12}, Color::Red(), 0.0f);            // the bottom strip, y up
    list.PushClip({0, 24, 24, 24}, 1.0f);                      // top-left quarter
    list.Rect({0, 0, 48, 48}, Color::Blue(), 1.0f);
    list.PopClip(1.0f);
    list.Circle({36, 36}, 6.0f, Color::Green().WithAlpha(0.5f), 2.0f);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);  // the second frame reuses the buffer and its texture
        drawer.BeginFrame(SoftwareOutput::kArea, Color::White());
        drawer.Execute(list);
        drawer.Present();
        const int left = SoftwareOutput::kArea.x;
        EXPECT_EQ(output.At(2, 20), 0x0C0E14u) << "left bar";
        EXPECT_EQ(output.At(60, 20), 0x0C0E14u) << "right bar";
        EXPECT_EQ(output.At(left, 47), 0xFF0000u) << "bottom strip, first column";
        EXPECT_EQ(output.At(left + 47, 36), 0xFF0000u) << "bottom strip, last column";
        EXPECT_EQ(output.At(left + 30, 35), 0xFFFFFFu) << "above the strip";
        EXPECT_EQ(output.At(left + 4, 4), 0x0000FFu) << "inside the clip";
        EXPECT_EQ(output.At(left + 30, 4), 0xFFFFFFu) << "right of the clip";
        EXPECT_EQ(output.At(left + 4, 30), 0xFFFFFFu) << "below the clip";
        EXPECT_EQ(output.At(left + 36, 12), 0x7FFF7Fu) << "half green over white at the circle's middle";
    }
}

TEST(SdlRendererSoftwareTest, TextIsTintedByItsColour) {
    SoftwareOutput output;
    ASSERT_NE(output.renderer, nullptr) << SDL_GetError();
    platform::SdlRenderer drawer(output.renderer);
    if (!drawer.HasFonts()) GTEST_SKIP() << "no fonts on this machine";
    engine::DrawList list;
    list.Text("HH", {0, 0, 48, 48}, 30.0f, Color::Red(), 0.0f, engine::TextAlign::Center, engine::TextVAlign::Middle, true);
    drawer.BeginFrame(SoftwareOutput::kArea, Color::White());
    drawer.Execute(list);
    int red = 0, other = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 8; x < 56; ++x) {
            const uint32_t pixel = output.At(x, y);
            if (pixel == 0xFF0000u) ++red;
            // Blended edges keep red at full and fade green and blue together.
            else if (pixel != 0xFFFFFFu && ((pixel >> 16) != 0xFF || ((pixel >> 8) & 0xFF) != (pixel & 0xFF))) ++other;
        }
    }
    EXPECT_GT(red, 40) << "the letters' strokes";
    EXPECT_EQ(other, 0);
    EXPECT_EQ(drawer.CachedTextCount(), 1u);
}

}  // namespace

namespace {

TEST(SdlRendererSoftwareTest, ScaledTextShrinksItsOneRenderedLineIntoItsBox) {
    SoftwareOutput output;
    ASSERT_NE(output.renderer, nullptr) << SDL_GetError();
    platform::SdlRenderer drawer(output.renderer);
    if (!drawer.HasFonts()) GTEST_SKIP() << "no fonts on this machine";
    int previousRed = 0;
    // A text scaling in: the box and the font shrink together, the lines are rendered once.
    for (float scale : {1.0f, 0.75f, 0.5f}) {
        SCOPED_TRACE(scale);
        engine::DrawList list;
        const glm::vec4 box{0, 0, 48 * scale, 48 * scale};
        list.Text("HH", box, 30.0f * scale, Color::Red(), 0.0f, engine::TextAlign::Left, engine::TextVAlign::Top, true,
                  false, scale);
        drawer.BeginFrame(SoftwareOutput::kArea, Color::White());
        drawer.Execute(list);
        drawer.Present();
        int red = 0, outside = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 8; x < 56; ++x) {
                if (output.At(x, y) == 0xFFFFFFu) continue;
                ++red;
                // The box's top-left is the output's (8, 48 - box height), y down.
                if (x - 8 >= static_cast<int>(box.z) + 1 || y < 48 - static_cast<int>(box.w) - 1) ++outside;
            }
        }
        EXPECT_GT(red, 10);
        EXPECT_EQ(outside, 0);
        if (previousRed > 0) {
            EXPECT_LT(red, previousRed) << "smaller letters cover less";
        }
        previousRed = red;
        EXPECT_EQ(drawer.CachedTextCount(), 1u);
    }
    // Zoomed far past the screen and hanging off its left: the part on the game area is drawn.
    engine::DrawList zoomed;
    zoomed.Text("HH", {-400, -1200, 48 * 40, 48 * 40}, 30.0f * 40, Color::Red(), 0.0f, engine::TextAlign::Left,
                engine::TextVAlign::Top, true, false, 40.0f);
    drawer.BeginFrame(SoftwareOutput::kArea, Color::White());
    drawer.Execute(zoomed);
    drawer.Present();
    int red = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 8; x < 56; ++x) red += output.At(x, y) != 0xFFFFFFu;
    }
    EXPECT_GT(red, 0);
    EXPECT_EQ(output.At(2, 20), 0x0C0E14u) << "the letterbox bar stays clear";
}

}  // namespace
