// The gallery's highlight page drawn by both renderers: the veil's soft rim must be one smooth
// ramp in each, and the two must agree on it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "AcceleratedWindow.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/ui/HighlightMask.h"
#include "engine/ui/PagedView.h"
#include "platform/sdl/SdlRenderer.h"
#include "scenes/UiGalleryScene.h"
#include "support/UiTestScene.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
const engine::Color kBackground = engine::Color::FromHex(0x202430FF);

// One frame's pixels, 0xRRGGBB, rows from the top.
struct Pixels {
    std::vector<uint32_t> rgb;
    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)]; }
};

Pixels Read(const void* data, int pitch) {
    Pixels frame;
    frame.rgb.resize(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(data) + y * pitch);
        for (int x = 0; x < kWidth; ++x) frame.rgb[static_cast<size_t>(y) * kWidth + x] = row[x] & 0xFFFFFFu;
    }
    return frame;
}

// SDL's software renderer on a surface: the list goes through our own rasteriser.
Pixels DrawSoftware(const engine::DrawList& list) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    Pixels frame;
    if (renderer) {
        {
            platform::SdlRenderer drawer(renderer);
            drawer.BeginFrame({0, 0, kWidth, kHeight}, kBackground);
            drawer.Execute(list);
            drawer.Present();
        }
        frame = Read(surface->pixels, surface->pitch);
        SDL_DestroyRenderer(renderer);
    }
    if (surface) SDL_FreeSurface(surface);
    return frame;
}

// The accelerated renderer's frame of a draw list, read back; none without one.
class Accelerated {
public:
    std::optional<Pixels> Draw(const engine::DrawList& list) {
        SDL_Renderer* renderer = window.renderer;
        if (!renderer) return std::nullopt;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        if (w < kWidth || h < kHeight) return std::nullopt;
        std::vector<uint32_t> raw(static_cast<size_t>(kWidth) * kHeight);
        {
            platform::SdlRenderer drawer(renderer);
            drawer.BeginFrame({0, 0, kWidth, kHeight}, kBackground);
            drawer.Execute(list);
            if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, raw.data(), kWidth * 4) != 0)
                return std::nullopt;
        }
        return Read(raw.data(), kWidth * 4);
    }
    const std::string& why() const { return window.why; }

private:
    app_test::AcceleratedWindow window{kWidth, kHeight};
};

// How dark the black veil made a pixel: 1 - veiled / unveiled in the brightest channel; none where
// the page itself is too dark there to tell.
std::optional<float> Darkness(uint32_t veiled, uint32_t unveiled) {
    int channel = 16;
    for (int shift : {8, 0}) {
        if (((unveiled >> shift) & 0xFF) > ((unveiled >> channel) & 0xFF)) channel = shift;
    }
    const float before = static_cast<float>((unveiled >> channel) & 0xFF);
    if (before < 60.0f) return std::nullopt;
    return 1.0f - static_cast<float>((veiled >> channel) & 0xFF) / before;
}

// A line crossing the rim, from inside the hole to the plain veil, in pixels with y down.
struct Crossing {
    const char* name;
    glm::vec2 from, direction;
};

class GalleryHighlightTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine->SetScreenSize(kWidth, kHeight);
        engine::SceneObject* gallery = Veltrasko::UiGalleryScene::Build();
        Frames(2);
        // As a player gets there: the EFFECTS tab, then its HIGHLIGHT button.
        for (const char* path : {"BottomBar/Tab EFFECTS", "Pages/Content/Effects/Card/Highlight"}) {
            engine::Transform* found = gallery->GetTransform().Find(path);
            ASSERT_NE(found, nullptr) << path;
            const engine::Rect rect = found->GetSceneObject().GetUiTransform()->WorldRect();
            Tap(0, {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
            Frames(60);  // the page slides in, the press pulse ends
        }
        const std::vector<engine::HighlightMask*> masks = engine->FindAll<engine::HighlightMask>();
        ASSERT_EQ(masks.size(), 1u) << "the highlight is shown";
        mask = masks.front();
    }

    engine::DrawList Page(bool highlighted) {
        mask->GetSceneObject().SetActive(highlighted);
        Frame();
        engine::DrawList list;
        engine::SceneDrawer::Build(*engine, list);
        return list;
    }

    // Lines out of the hole's four sides and past each rounded corner, starting 3 px inside the hole.
    std::vector<Crossing> Crossings() const {
        const engine::Rect hole = *mask->HoleRect();
        const float scale = static_cast<float>(kWidth) / 1080.0f;
        const float radius = mask->cornerRadius * scale;
        const float left = hole.x, right = hole.XMax();
        const float top = static_cast<float>(kHeight) - hole.YMax(), bottom = static_cast<float>(kHeight) - hole.y;
        const float midX = (left + right) * 0.5f, midY = (top + bottom) * 0.5f;
        const float d = 0.70710678f;
        auto corner = [&](float cx, float cy, float sx, float sy) {
            return glm::vec2(cx + sx * (radius - 3.0f) * d, cy + sy * (radius - 3.0f) * d);
        };
        return {
            {"left side", {left + 3, midY}, {-1, 0}},
            {"right side", {right - 3, midY}, {1, 0}},
            {"top side", {midX, top + 3}, {0, -1}},
            {"bottom side", {midX, bottom - 3}, {0, 1}},
            {"left part of the top", {left + radius + 10, top + 3}, {0, -1}},
            {"top-left corner", corner(left + radius, top + radius, -1, -1), {-d, -d}},
            {"top-right corner", corner(right - radius, top + radius, 1, -1), {d, -d}},
            {"bottom-left corner", corner(left + radius, bottom - radius, -1, 1), {-d, d}},
            {"bottom-right corner", corner(right - radius, bottom - radius, 1, 1), {d, d}},
        };
    }

    float RimLength() const { return mask->softness * static_cast<float>(kWidth) / 1080.0f + 10.0f; }

    engine::HighlightMask* mask = nullptr;
};

// Along every line out of the hole the veil only darkens, from clear to its own alpha, and
// never goes darker than that: a seam would be a dark (or light) line across the ramp.
void ExpectSmoothRim(const char* renderer, const Pixels& veiled, const Pixels& unveiled,
                     const std::vector<Crossing>& crossings, float length, float alpha) {
    for (const Crossing& line : crossings) {
        SCOPED_TRACE(std::string(renderer) + ", " + line.name);
        float previous = -1.0f, darkest = 0.0f;
        int samples = 0;
        for (float t = 0.0f; t <= length; t += 0.5f) {
            const glm::vec2 p = line.from + line.direction * t;
            const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
            ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight);
            const std::optional<float> dark = Darkness(veiled.At(x, y), unveiled.At(x, y));
            if (!dark) continue;
            ++samples;
            if (previous < 0.0f) {
                EXPECT_LT(*dark, 0.03f) << "inside the hole, at " << t;
            }
            // One byte of rounding on a channel of 60 or more is under 0.02.
            EXPECT_GE(*dark, previous - 0.02f) << "lighter again at " << t << " px";
            EXPECT_LE(*dark, alpha + 0.02f) << "darker than the veil at " << t << " px";
            previous = std::max(previous, *dark);
            darkest = std::max(darkest, *dark);
        }
        EXPECT_GT(samples, static_cast<int>(length));
        EXPECT_NEAR(darkest, alpha, 0.02f) << "the plain veil past the rim";
    }
}

TEST_F(GalleryHighlightTest, TheVeilsRimIsOneSmoothRampInBothRenderersAndTheyAgree) {
    const engine::DrawList plain = Page(false);
    const engine::DrawList lit = Page(true);
    const float alpha = mask->GetColor().a;
    const Pixels softwarePlain = DrawSoftware(plain), softwareLit = DrawSoftware(lit);
    ASSERT_FALSE(softwareLit.rgb.empty()) << SDL_GetError();
    ExpectSmoothRim("software", softwareLit, softwarePlain, Crossings(), RimLength(), alpha);

    Accelerated accelerated;
    const std::optional<Pixels> acceleratedPlain = accelerated.Draw(plain);
    const std::optional<Pixels> acceleratedLit = accelerated.Draw(lit);
    if (!acceleratedPlain || !acceleratedLit) GTEST_SKIP() << accelerated.why();
    ExpectSmoothRim("accelerated", *acceleratedLit, *acceleratedPlain, Crossings(), RimLength(), alpha);

    // Over the rim and a little around it, each renderer darkens the page by the same amount.
    const engine::Rect hole = *mask->HoleRect();
    const float reach = RimLength();
    float worst = 0.0f;
    int compared = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(kHeight - y) - 0.5f;
            if (px < hole.x - reach || px > hole.XMax() + reach || py < hole.y - reach || py > hole.YMax() + reach)
                continue;
            const std::optional<float> a = Darkness(softwareLit.At(x, y), softwarePlain.At(x, y));
            const std::optional<float> b = Darkness(acceleratedLit->At(x, y), acceleratedPlain->At(x, y));
            if (!a || !b) continue;
            worst = std::max(worst, std::abs(*a - *b));
            ++compared;
        }
    }
    EXPECT_GT(compared, 1000);
    EXPECT_LT(worst, 0.04f) << "the largest difference in darkness between the renderers around the hole";

    // The whole frames agree too, apart from how each softens the edges of shapes and letters.
    double squared = 0.0;
    for (size_t i = 0; i < softwareLit.rgb.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const double diff = static_cast<double>((softwareLit.rgb[i] >> shift) & 0xFF) -
                                static_cast<double>((acceleratedLit->rgb[i] >> shift) & 0xFF);
            squared += diff * diff;
        }
    }
    const double mse = squared / (3.0 * static_cast<double>(softwareLit.rgb.size()));
    const double psnr = mse > 0.0 ? 10.0 * std::log10(255.0 * 255.0 / mse) : 99.0;
    std::printf("renderers: %.1f dB over the frame, %.3f darkness at worst around the hole\n", psnr, worst);
    RecordProperty("psnr", std::to_string(psnr));
    RecordProperty("rim_worst_darkness_difference", std::to_string(worst));
    EXPECT_GT(psnr, 30.0) << "dB between the two renderers' frames";
}

}  // namespace
