#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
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
    std::vector<uint32_t> Frame(const DrawList& list, const Color& background = Color::White(), int w = 0, int h = 0,
                                bool present = true) {
        drawer->BeginFrame({0, 0, w ? w : width, h ? h : height}, background);
        drawer->Execute(list);
        if (present) {
            drawer->Present();
        } else {
            SDL_RenderFlush(renderer);
        }
        std::vector<uint32_t> pixels;
        for (int y = 0; y < height; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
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
    // A layer whose key is new is drawn straight; seen a second time it is drawn into the kept
    // pixels, and from then on those are drawn instead.
    enum class Layer { Straight, Kept, Reused };
    struct Step {
        const char* what;
        DrawList list;
        Color background;
        int w, h;
        Layer layer;
    };
    const Color lawn = Color::FromHex(0x98D76FFF);
    Step steps[] = {
        {"first frame", Scene(0), Color::White(), 96, 160, Layer::Straight},
        {"figures moved, ground the same", Scene(3), Color::White(), 96, 160, Layer::Kept},
        {"figures moved again", Scene(5.5f), Color::White(), 96, 160, Layer::Reused},
        {"the ground's content changed", Scene(5.5f, lawn), Color::White(), 96, 160, Layer::Straight},
        {"the same again", Scene(1, lawn), Color::White(), 96, 160, Layer::Kept},
        {"and again", Scene(2, lawn), Color::White(), 96, 160, Layer::Reused},
        {"the game area changed size", Scene(1, lawn), Color::White(), 90, 150, Layer::Straight},
        {"the background changed", Scene(1, lawn), Color::Red(), 90, 150, Layer::Straight},
        {"the same", Scene(1, lawn), Color::Red(), 90, 150, Layer::Kept},
        {"back to the first ground", Scene(0), Color::White(), 96, 160, Layer::Straight},
        {"the first ground again", Scene(0), Color::White(), 96, 160, Layer::Kept},
        {"and again", Scene(4), Color::White(), 96, 160, Layer::Reused},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::vector<uint32_t> got = kept.Frame(step.list, step.background, step.w, step.h);
        const std::vector<uint32_t> want = reference.Frame(step.list, step.background, step.w, step.h);
        EXPECT_EQ(kept.drawer->Stats().layerCommands, 6);
        EXPECT_EQ(kept.drawer->Stats().layerRedrawn, step.layer == Layer::Kept);
        EXPECT_EQ(kept.drawer->Stats().layerReused, step.layer == Layer::Reused);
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
    for (int frame = 0; frame < 3; ++frame) {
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
        {"a disc left of the area", one([&](DrawList& l) {
             l.Circle({-20, 30}, 10.0f, ink, 0);
         }),
         false},
        {"a disc just touching the left edge", one([&](DrawList& l) {
             l.Circle({-9.7f, 30}, 10.0f, ink, 0);
         }),
         true},
        {"a rectangle above", one([&](DrawList& l) {
             l.Rect({10, 70, 20, 20}, ink, 0, 4.0f);
         }),
         false},
        {"a rectangle hanging over the top", one([&](DrawList& l) {
             l.Rect({10, 55, 20, 20}, ink, 0, 4.0f);
         }),
         true},
        {"a line below", one([&](DrawList& l) {
             l.Line({0, -10}, {40, -12}, 4.0f, ink, 0);
         }),
         false},
        {"a line across with both ends outside", one([&](DrawList& l) {
             l.Line({-30, -30}, {100, 100}, 2.0f, ink, 0);
         }),
         true},
        {"a polygon right of the area", one([&](DrawList& l) {
             l.Polygon({{70, 0}, {90, 0}, {80, 20}}, ink, 0);
         }),
         false},
        {"a polyline far away", one([&](DrawList& l) {
             l.Polyline({{500, 500}, {520, 510}}, 3.0f, ink, 0);
         }),
         false},
        {"a disc outside the clip but on the area", one([&](DrawList& l) {
             l.PushClip({0, 0, 20, 20}, 0);
             l.Circle({40, 40}, 5.0f, ink, 0);
             l.PopClip(0);
         }),
         false},
        {"a disc inside the clip", one([&](DrawList& l) {
             l.PushClip({0, 0, 20, 20}, 0);
             l.Circle({10, 10}, 5.0f, ink, 0);
             l.PopClip(0);
         }),
         true},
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
    list.Text("HH", {0, 0, 96, 48}, 30.0f, Color::Black(), 0.0f, engine::TextAlign::Center, engine::TextVAlign::Middle,
              true);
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

TEST(SdlRendererFontsTest, TextInAKeptLayerAppearsOnceTheFontsAreOpen) {
    Output output(96, 48);
    ASSERT_NE(output.drawer, nullptr) << SDL_GetError();
    DrawList list;
    list.BeginStaticLayer(7);
    list.Rect({0, 0, 96, 48}, Color::White(), 0.0f);
    list.Text("HH", {0, 0, 96, 48}, 30.0f, Color::Black(), 1.0f, engine::TextAlign::Center, engine::TextVAlign::Middle,
              true);
    list.EndStaticLayer();
    auto inked = [](const std::vector<uint32_t>& pixels) {
        size_t count = 0;
        for (const uint32_t pixel : pixels) count += pixel != 0xFFFFFFu;
        return count;
    };
    // Two frames before any present (so before the fonts start): the layer is kept without its text.
    EXPECT_EQ(inked(output.Frame(list, Color::White(), 0, 0, false)), 0u);
    EXPECT_EQ(inked(output.Frame(list, Color::White(), 0, 0, false)), 0u);
    EXPECT_TRUE(output.drawer->Stats().layerRedrawn);
    if (!output.drawer->WaitForFonts()) GTEST_SKIP() << "no fonts on this machine";
    EXPECT_GT(inked(output.Frame(list)), 40u) << "the kept pixels without the text are not used again";
}

TEST(SdlRendererFontsTest, RenderersOpeningTheirFontsAtOnceEachDrawTheirText) {
    // Each renderer opens its fonts on a worker of its own after its first present, and the font
    // library behind them is one per process. Under the address sanitizer a start that raced
    // another shows as a leaked library when the test ends.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::unique_ptr<Output>> outputs;
        for (int i = 0; i < 6; ++i) outputs.push_back(std::make_unique<Output>(96, 48));
        DrawList list;
        list.Text("HH", {0, 0, 96, 48}, 30.0f, Color::Black(), 0.0f, engine::TextAlign::Center,
                  engine::TextVAlign::Middle, true);
        for (auto& output : outputs) {
            ASSERT_NE(output->drawer, nullptr) << SDL_GetError();
            output->Frame(list);  // the present starts this renderer's worker
        }
        for (auto& output : outputs) {
            if (!output->drawer->WaitForFonts()) GTEST_SKIP() << "no fonts on this machine";
            size_t inked = 0;
            for (const uint32_t pixel : output->Frame(list)) inked += pixel != 0xFFFFFFu;
            EXPECT_GT(inked, 40u);
        }
    }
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

namespace {

// The accelerated renderer of a hidden window; it needs a display (Xvfb will do), so without one
// the test is skipped: run `xvfb-run -a build/tests/platform_tests`.
struct AcceleratedOutput {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoStarted = false;
    static constexpr int kW = 240, kH = 320;

    AcceleratedOutput() {
        const char* driver = nullptr;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        videoStarted = true;
        driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::string(driver) == "offscreen" || std::string(driver) == "dummy") return;
        window = SDL_CreateWindow("atlas", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    ~AcceleratedOutput() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    std::vector<uint8_t> Frame(platform::SdlRenderer& drawer, const DrawList& list) {
        drawer.BeginFrame({0, 0, kW, kH}, Color::White());
        drawer.Execute(list);
        std::vector<uint8_t> pixels(static_cast<size_t>(kW) * kH * 4);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4);
        drawer.Present();
        return pixels;
    }
};

// Peak signal-to-noise ratio of two frames, in dB.
double Psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (i % 4 == 3) continue;  // alpha of the window
        const double d = static_cast<double>(a[i]) - b[i];
        sum += d * d;
    }
    const double mse = sum / (static_cast<double>(a.size()) * 0.75);
    return mse == 0.0 ? 1000.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

// Against the exact shapes SoftwareRaster draws, shapes cut from the atlas are as close as the
// feathered triangles they replace (closer for small discs, where a fan has only a few sides).
TEST(AcceleratedAtlasTest, ShapesFromTheAtlasLookLikeTheFeatheredTriangles) {
    AcceleratedOutput output;
    if (!output.renderer) GTEST_SKIP() << "no display or no accelerated renderer";
    platform::SdlRenderer cached(output.renderer);
    platform::SdlRenderer feathered(output.renderer);
    feathered.SetCaching(false);
    Output exact(AcceleratedOutput::kW, AcceleratedOutput::kH);
    ASSERT_NE(exact.drawer, nullptr) << SDL_GetError();
    auto bytes = [](const std::vector<uint32_t>& pixels) {
        std::vector<uint8_t> result;
        for (const uint32_t p : pixels)
            result.insert(result.end(), {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), 255});
        return result;
    };
    struct Case {
        const char* what;
        std::function<void(DrawList&, float x, float y, float size)> add;
    };
    const Color ink = Color::FromHex(0x3949ABFF), soft = Color::FromHex(0xE53935A0);
    const Case cases[] = {
        {"discs",
         [&](DrawList& l, float x, float y, float s) {
             l.Circle({x, y}, s, ink, 0);
         }},
        {"rings",
         [&](DrawList& l, float x, float y, float s) {
             l.Circle({x, y}, s, soft, 0, std::max(1.0f, s * 0.3f));
         }},
        {"rounded rectangles",
         [&](DrawList& l, float x, float y, float s) {
             l.Rect({x - s, y - s * 0.6f, 2.2f * s, 1.3f * s}, ink, 0, s * 0.4f);
         }},
        {"pills",
         [&](DrawList& l, float x, float y, float s) {
             l.Rect({x - s, y - s * 0.5f, 2.0f * s, s}, soft, 0, s);
         }},
        {"lines",
         [&](DrawList& l, float x, float y, float s) {
             l.Line({x - s, y - s * 0.7f}, {x + s, y + s * 0.4f}, std::max(1.0f, s * 0.35f), ink, 0);
         }},
        {"thin lines",
         [&](DrawList& l, float x, float y, float s) {
             l.Line({x - s, y + s * 0.3f}, {x + s, y - s}, 1.2f, ink, 0);
         }},
        {"polylines",
         [&](DrawList& l, float x, float y, float s) {
             l.Polyline({{x - s, y}, {x, y + s * 0.8f}, {x + s, y - s * 0.2f}}, std::max(1.5f, s * 0.2f), soft, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        // Sizes from a pixel to beyond the largest mask, at every kind of sub-pixel position.
        const float sizes[] = {1.3f, 2.6f, 4.1f, 7.37f, 12.5f, 19.9f, 31.2f};
        int n = 0;
        for (float y = 20.3f; y < AcceleratedOutput::kH - 20; y += 46.17f) {
            for (float x = 22.6f; x < AcceleratedOutput::kW - 20; x += 41.41f, ++n) {
                c.add(list, x, y, sizes[n % 7]);
            }
        }
        output.Frame(cached, list);  // the first frame of a renderer is triangles
        const std::vector<uint8_t> fromAtlas = output.Frame(cached, list);
        const std::vector<uint8_t> fromTriangles = output.Frame(feathered, list);
        const std::vector<uint8_t> reference = bytes(exact.Frame(list));
        EXPECT_GT(cached.Stats().atlasQuads, 0);
        EXPECT_EQ(feathered.Stats().atlasQuads, 0);
        const double atlasPsnr = Psnr(fromAtlas, reference), trianglesPsnr = Psnr(fromTriangles, reference);
        EXPECT_GE(atlasPsnr, trianglesPsnr - 1.5) << "no further from the exact shapes than the triangles";
        EXPECT_GE(atlasPsnr, 35.0);
        EXPECT_GE(Psnr(fromAtlas, fromTriangles), 33.0) << "and close to what was drawn before";
    }
}

}  // namespace
