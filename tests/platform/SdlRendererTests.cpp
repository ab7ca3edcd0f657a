#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/UiTestScene.h"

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
    list.Rect({0, 0, 48, 12}, Color::Red(), 0.0f);  // the bottom strip, y up
    list.PushClip({0, 24, 24, 24}, 1.0f);           // top-left quarter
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
    if (!drawer.WaitForFonts()) GTEST_SKIP() << "no fonts on this machine";
    engine::DrawList list;
    list.Text("HH", {0, 0, 48, 48}, 30.0f, Color::Red(), 0.0f, engine::TextAlign::Center, engine::TextVAlign::Middle,
              true);
    drawer.BeginFrame(SoftwareOutput::kArea, Color::White());
    drawer.Execute(list);
    int red = 0, other = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 8; x < 56; ++x) {
            const uint32_t pixel = output.At(x, y);
            if (pixel == 0xFF0000u) ++red;
            // Blended edges keep red at full and fade green and blue together.
            else if (pixel != 0xFFFFFFu && ((pixel >> 16) != 0xFF || ((pixel >> 8) & 0xFF) != (pixel & 0xFF)))
                ++other;
        }
    }
    EXPECT_GT(red, 40) << "the letters' strokes";
    EXPECT_EQ(other, 0);
    EXPECT_EQ(drawer.CachedTextCount(), 1u);
}

// A bar on a phone-sized screen, drawn by the software path: at every amount its filled pixels stay
// inside the rounded track, and the part it shows is filled.
class FilledBarPixelsTest : public ui_test::UiTest {};

TEST_F(FilledBarPixelsTest, NoFilledPixelLiesOutsideTheRoundedTrack) {
    constexpr int kW = 270, kH = 480;  // a quarter of the reference screen
    engine->SetScreenSize(kW, kH);
    engine::Canvas& canvas = MakeCanvas("canvas");
    const float scale = canvas.ScaleFactor();
    struct Bar {
        const char* name;
        engine::FillMethod method;
        int origin;
        glm::vec2 at, size;
    };
    const Bar bars[] = {
        {"from the left", engine::FillMethod::Horizontal, 0, {100, 900}, {800, 120}},
        {"from the right", engine::FillMethod::Horizontal, 1, {100, 900}, {800, 120}},
        {"from the bottom", engine::FillMethod::Vertical, 0, {480, 200}, {120, 800}},
        {"from the top", engine::FillMethod::Vertical, 1, {480, 200}, {120, 800}},
    };
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        platform::SdlRenderer drawer(renderer);
        for (const Bar& bar : bars) {
            engine::SceneObject* object = Place(bar.name, canvas.GetSceneObject(), bar.at, bar.size);
            auto& image = object->AddComponent<engine::Image>();
            image.shape = engine::ImageShape::RoundedRect;
            image.cornerRadius = 60;  // round ends
            image.imageType = engine::ImageType::Filled;
            image.fillMethod = bar.method;
            image.fillOrigin = bar.origin;
            image.SetColor(Color::Black());
            Frame();
            const engine::Rect world = object->GetUiTransform()->WorldRect();
            // The track in pixels with y down, and its corner radius.
            const glm::vec2 lo(world.x, static_cast<float>(kH) - world.YMax());
            const glm::vec2 half(world.width * 0.5f, world.height * 0.5f);
            const float radius = std::min(60.0f * scale, std::min(half.x, half.y));
            for (const float amount : {0.0f, 0.02f, 0.1f, 0.5f, 1.0f}) {
                SCOPED_TRACE(testing::Message() << bar.name << " at " << amount);
                image.SetFillAmount(amount);
                engine::DrawList list;
                engine::SceneDrawer::Build(*engine, list);
                drawer.BeginFrame({0, 0, kW, kH}, Color::White());
                drawer.Execute(list);
                drawer.Present();
                int outside = 0, filled = 0;
                for (int y = 0; y < kH; ++y) {
                    for (int x = 0; x < kW; ++x) {
                        const uint32_t pixel = reinterpret_cast<const uint32_t*>(
                            static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x];
                        if ((pixel & 0xFFu) == 0xFFu) continue;  // untouched white
                        ++filled;
                        // A pixel whose centre lies more than half its diagonal outside the convex track
                        // does not touch it, so no anti-aliasing of the fill's edge reaches it.
                        const glm::vec2 q =
                            glm::abs(glm::vec2(x + 0.5f, y + 0.5f) - lo - half) - half + glm::vec2(radius);
                        const float beyond =
                            glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
                        if (beyond > 0.75f) ++outside;
                    }
                }
                EXPECT_EQ(outside, 0) << "of " << filled << " filled pixels";
                const float trackArea = 4.0f * half.x * half.y - (4.0f - 3.14159265f) * radius * radius;
                EXPECT_NEAR(static_cast<float>(filled), amount * trackArea,
                            0.05f * trackArea + 4.0f * (half.x + half.y) * 0.1f);
            }
            Destroy(object);
            Frame();
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace

namespace {

TEST(SdlRendererSoftwareTest, ScaledTextShrinksItsOneRenderedLineIntoItsBox) {
    SoftwareOutput output;
    ASSERT_NE(output.renderer, nullptr) << SDL_GetError();
    platform::SdlRenderer drawer(output.renderer);
    if (!drawer.WaitForFonts()) GTEST_SKIP() << "no fonts on this machine";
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
