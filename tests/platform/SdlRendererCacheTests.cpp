#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

using engine::Color;
using engine::DrawList;

// A software renderer drawing into its own offscreen surface.
struct Output {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<platform::SdlRenderer> drawer;
    int width, height;

    Output(int w, int h) : width(w), height(h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) drawer = std::make_unique<platform::SdlRenderer>(renderer);
    }
    ~Output() {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // Draws `list` over `background` in a game area of `w` × `h` at the top-left.
    std::vector<uint32_t> Frame(const DrawList& list, const Color& background = Color::White(), int w = 0, int h = 0) {
        drawer->BeginFrame({0, 0, w ? w : width, h ? h : height}, background);
        drawer->Execute(list);
        drawer->Present();
        std::vector<uint32_t> pixels;
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < width; ++x) pixels.push_back(row[x] & 0xFFFFFFu);
        }
        return pixels;
    }
};

// A ground the way the game's views mark it (a static layer of polygons, a track and rings) under
// moving figures; `shift` moves the figures, `groundColor` changes the layer's content.
DrawList Scene(float shift, const Color& groundColor = Color::FromHex(0x8BCF62FF)) {
    DrawList list;
    list.BeginStaticLayer(1);
    list.Rect({0, 0, 96, 160}, groundColor, 0.0f);
    list.Polygon({{-20, 10}, {120, 10}, {70, 120}, {20, 110}}, Color::FromHex(0x74BB55FF), 1.0f);
    list.Line({10, 20}, {80, 140}, 9.0f, Color::FromHex(0x8D6E63FF), 2.0f);
    list.Line({10, 20}, {80, 140}, 6.5f, Color::FromHex(0xF3E2C3FF), 3.0f);
    list.EndStaticLayer();
    list.BeginStaticLayer(2);
    list.Circle({60, 40}, 12.0f, Color::FromHex(0x5D8C3AFF), 4.0f, 3.0f);
    list.Rect({8, 120, 30, 20}, Color::FromHex(0xDCEDC8C0), 4.0f, 6.0f);
    list.EndStaticLayer();
    // What moves, above the ground.
    list.Circle({30 + shift, 60}, 7.3f, Color::FromHex(0xE53935FF), 100.0f);
    list.Line({30 + shift, 60}, {40 + shift, 90}, 3.0f, Color::FromHex(0x1E88E5C0), 101.0f);
    list.Polyline({{50, 30 + shift}, {70, 50 + shift}, {65, 80}}, 2.5f, Color::Black().WithAlpha(0.6f), 102.0f);
    return list;
}

class StaticLayerTest : public testing::Test {
protected:
    Output kept{96, 160};
    Output reference{96, 160};
    void SetUp() override {
        ASSERT_NE(kept.drawer, nullptr) << SDL_GetError();
        ASSERT_NE(reference.drawer, nullptr) << SDL_GetError();
        reference.drawer->SetCaching(false);  // draws every command every frame
    }
};

TEST_F(StaticLayerTest, AFrameFromKeptPixelsEqualsTheFrameDrawnWhole) {
    struct Step {
        const char* what;
        DrawList list;
        Color background;
        int w, h;
        bool redrawn;
    };
    const Color green = Color::FromHex(0x8BCF62FF);
    Step steps[] = {
        {"first frame", Scene(0), Color::White(), 96, 160, true},
        {"figures moved, ground the same", Scene(3), Color::White(), 96, 160, false},
        {"figures moved again", Scene(5.5f), Color::White(), 96, 160, false},
        {"the ground's content changed", Scene(5.5f, Color::FromHex(0x98D76FFF)), Color::White(), 96, 160, true},
        {"the same again", Scene(1, Color::FromHex(0x98D76FFF)), Color::White(), 96, 160, false},
        {"the game area changed size", Scene(1, Color::FromHex(0x98D76FFF)), Color::White(), 90, 150, true},
        {"the background changed", Scene(1, Color::FromHex(0x98D76FFF)), Color::Red(), 90, 150, true},
        {"back to the first", Scene(0, green), Color::White(), 96, 160, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::vector<uint32_t> got = kept.Frame(step.list, step.background, step.w, step.h);
        const std::vector<uint32_t> want = reference.Frame(step.list, step.background, step.w, step.h);
        EXPECT_EQ(kept.drawer->Stats().layerCommands, 6);
        EXPECT_EQ(kept.drawer->Stats().layerRedrawn, step.redrawn);
        EXPECT_EQ(kept.drawer->Stats().layerReused, !step.redrawn);
        EXPECT_EQ(reference.drawer->Stats().layerCommands, 0) << "the reference keeps nothing";
        size_t different = 0;
        for (size_t i = 0; i < got.size(); ++i) different += got[i] != want[i];
        EXPECT_EQ(different, 0u) << "pixels differ from the frame drawn whole";
    }
}

TEST_F(StaticLayerTest, OnlyTheLayersAtTheBottomOfTheFrameAreKept) {
    DrawList list = Scene(0);
    // A figure under the second layer splits it from the first: the second is drawn every frame.
    list.Circle({50, 50}, 5.0f, Color::Blue(), 3.5f);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const std::vector<uint32_t> got = kept.Frame(list);
        EXPECT_EQ(kept.drawer->Stats().layerCommands, 4);
        EXPECT_EQ(got, reference.Frame(list));
    }
    DrawList unmarked;
    unmarked.Rect({0, 0, 96, 160}, Color::Green(), 0.0f);
    kept.Frame(unmarked);
    EXPECT_EQ(kept.drawer->Stats().layerCommands, 0) << "nothing marked, nothing kept";
}

TEST(ShapeCullingTest, AShapeOffTheGameAreaIsLeftOutAndOnePartlyOnItIsDrawn) {
    struct Case {
        const char* what;
        DrawList list;
        bool drawn;
    };
    auto one = [](auto add) {
        DrawList list;
        add(list);
        return list;
    };
    const Color ink = Color::Black();
    Case cases[] = {
        {"a disc left of the area", one([&](DrawList& l) { l.Circle({-20, 30}, 10.0f, ink, 0); }), false},
        {"a disc just touching the left edge", one([&](DrawList& l) { l.Circle({-9.7f, 30}, 10.0f, ink, 0); }), true},
        {"a rectangle above", one([&](DrawList& l) { l.Rect({10, 70, 20, 20}, ink, 0, 4.0f); }), false},
        {"a rectangle hanging over the top", one([&](DrawList& l) { l.Rect({10, 55, 20, 20}, ink, 0, 4.0f); }), true},
        {"a line below", one([&](DrawList& l) { l.Line({0, -10}, {40, -12}, 4.0f, ink, 0); }), false},
        {"a line across with both ends outside", one([&](DrawList& l) { l.Line({-30, -30}, {100, 100}, 2.0f, ink, 0); }), true},
        {"a polygon right of the area", one([&](DrawList& l) { l.Polygon({{70, 0}, {90, 0}, {80, 20}}, ink, 0); }), false},
        {"a polyline far away", one([&](DrawList& l) { l.Polyline({{500, 500}, {520, 510}}, 3.0f, ink, 0); }), false},
        {"a disc outside the clip but on the area", one([&](DrawList& l) {
             l.PushClip({0, 0, 20, 20}, 0);
             l.Circle({40, 40}, 5.0f, ink, 0);
             l.PopClip(0);
         }), false},
        {"a disc inside the clip", one([&](DrawList& l) {
             l.PushClip({0, 0, 20, 20}, 0);
             l.Circle({10, 10}, 5.0f, ink, 0);
             l.PopClip(0);
         }), true},
    };
    Output output(64, 64);
    ASSERT_NE(output.drawer, nullptr) << SDL_GetError();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint32_t> pixels = output.Frame(c.list);
        const auto& stats = output.drawer->Stats();
        EXPECT_EQ(stats.shapesDrawn, c.drawn ? 1 : 0);
        EXPECT_EQ(stats.shapesCulled, c.drawn ? 0 : 1);
        size_t inked = 0;
        for (const uint32_t pixel : pixels) inked += pixel != 0xFFFFFFu;
        if (c.drawn) {
            EXPECT_GT(inked, 0u) << "its visible part is on the screen";
        } else {
            EXPECT_EQ(inked, 0u);
        }
    }
}

TEST(SdlRendererFontsTest, FontsStartAfterTheFirstPresentAndTheTextAppearsOnceTheyAreOpen) {
    Output output(96, 48);
    ASSERT_NE(output.drawer, nullptr) << SDL_GetError();
    DrawList list;
    list.Text("HH", {0, 0, 96, 48}, 30.0f, Color::Black(), 0.0f, engine::TextAlign::Center, engine::TextVAlign::Middle, true);
    auto inked = [](const std::vector<uint32_t>& pixels) {
        size_t count = 0;
        for (const uint32_t pixel : pixels) count += pixel != 0xFFFFFFu;
        return count;
    };
    EXPECT_FALSE(output.drawer->HasFonts()) << "the first frame does not wait for the fonts";
    EXPECT_EQ(inked(output.Frame(list)), 0u) << "the first frame goes out without its text";
    // Frame() presented: the fonts are opening on a worker now.
    if (!output.drawer->WaitForFonts()) GTEST_SKIP() << "no fonts on this machine";
    EXPECT_GT(inked(output.Frame(list)), 40u) << "the same text is drawn once the fonts are open";
}

TEST(SdlRendererFontsTest, TheTextCacheKeepsABoundedNumberOfLines) {
    Output output(96, 48);
    ASSERT_NE(output.drawer, nullptr) << SDL_GetError();
    if (!output.drawer->WaitForFonts()) GTEST_SKIP() << "no fonts on this machine";
    // More different lines in one frame than are kept, as a score ticking every frame would make over time.
    const size_t lines = platform::SdlRenderer::kTextCacheLimit + 40;
    DrawList list;
    for (size_t i = 0; i < lines; ++i) list.Text(std::to_string(i), {0, 0, 96, 48}, 12.0f, Color::Black(), 0.0f);
    output.Frame(list);
    EXPECT_EQ(output.drawer->CachedTextCount(), platform::SdlRenderer::kTextCacheLimit);
}

}  // namespace
