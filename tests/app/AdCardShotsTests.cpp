// The stand-in advertising network's three cards drawn over a level by the software renderer and,
// where there is a display, by an accelerated one: the full-screen cards cover the whole game, the
// banner only a strip along the bottom. With POPLINE_SHOTS set, each picture is written there,
// for a person to look at.
#include <gtest/gtest.h>

#include "AcceleratedWindow.h"
#include "SoftwareFrame.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteRegistry.h"
#include "puzzle/FixedLevelSource.h"
#include "puzzle/ILevelSource.h"
#include "puzzle/content/LevelCatalog.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/PuzzleScene.h"
#include "scenes/StandInAdTemplates.h"
#include "scenes/UiTheme.h"
#include "services/ads/standin/StandInAdSdk.h"
#include "support/TempFolder.h"
#include "support/UiTestScene.h"
#include "view/HudSprites.h"

using namespace Veltrasko;

namespace {

using app_test::NearColor;
using app_test::SoftwareFrame;
using Kind = StandInAdCard::Kind;

struct ShotCase {
    const char* name;  // the picture's file name
    Kind kind;
    float secondsIn;   // how long the card has been up
    bool accelerated;  // drawn by a window's accelerated renderer, not the software one
};

void PrintTo(const ShotCase& c, std::ostream* out) { *out << c.name; }

class AdCardShotsTest : public ui_test::UiTest, public testing::WithParamInterface<ShotCase> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine->SetScreenSize(SoftwareFrame::kWidth, SoftwareFrame::kHeight);
        const LevelCatalog catalog = LevelCatalog::Load(engine->Resources());
        ASSERT_TRUE(catalog.Ok()) << catalog.ErrorReport();
        engine::SceneObject* managers = PuzzleScene::BuildManagers();
        managers->AddComponent<testing_support::FixedLevelSource>().level = catalog.levels.front().info;
        PuzzleScene::BuildInputCanvas();
        engine::Instantiate(LevelScreenTemplate::Make(*catalog.FindLayout(catalog.levels.front().layouts.front())));
        StandInAdSettings settings;
        settings.loadDelaySeconds = 0.0f;
        settings.interstitialCountdownSeconds = 5.0f;
        settings.rewardedCountdownSeconds = 5.0f;
        sdk = std::make_unique<StandInAdSdk>(settings, StandInAdTemplates::Cards());
        RegisterHudSprites(sprites);
        StandInAdTemplates::RegisterSprites(sprites);
        Frames(30);
    }
    void TearDown() override {
        sdk.reset();
        UiTest::TearDown();
    }

    // Shows the kind once it has loaded; the shown card's object.
    engine::SceneObject* Show(Kind kind) {
        sdk->Load(kind);
        for (int i = 0; i < 1000 && !sdk->IsLoaded(kind); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        switch (kind) {
            case Kind::Interstitial: sdk->ShowInterstitial(); break;
            case Kind::Rewarded: sdk->ShowRewarded(); break;
            case Kind::Banner:
                sdk->ShowBanner();
                return sdk->BannerCard() ? &sdk->BannerCard()->GetSceneObject() : nullptr;
        }
        return sdk->FullScreenCard() ? &sdk->FullScreenCard()->GetSceneObject() : nullptr;
    }

    std::unique_ptr<StandInAdSdk> sdk;
    engine::SpriteRegistry sprites;
    testing_support::TempFolder pictures;
};

// A picture read back from its file, its pixels as 0xRRGGBB rows from the top.
struct Picture {
    std::vector<uint32_t> pixels;
    explicit Picture(const std::string& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (!argb) return;
        for (int y = 0; y < argb->h; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) pixels.push_back(row[x] & 0xFFFFFFu);
        }
        SDL_FreeSurface(argb);
    }
    bool Ok() const {
        return pixels.size() == static_cast<std::size_t>(SoftwareFrame::kWidth * SoftwareFrame::kHeight);
    }
    uint32_t At(int x, int yFromTop) const {
        return pixels[static_cast<std::size_t>(yFromTop * SoftwareFrame::kWidth + x)];
    }
    // At x, y counted from the bottom-left, as the canvas counts.
    engine::Color Colour(glm::vec2 point) const {
        const uint32_t pixel = At(static_cast<int>(point.x), SoftwareFrame::kHeight - 1 - static_cast<int>(point.y));
        return engine::Color::FromBytes((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
};

TEST_P(AdCardShotsTest, ACardCoversWhatItShouldOfTheLevelAndNothingElse) {
    const ShotCase& c = GetParam();
    SoftwareFrame software;
    app_test::AcceleratedWindow window(SoftwareFrame::kWidth, SoftwareFrame::kHeight);
    SDL_Renderer* renderer = c.accelerated ? window.renderer : software.renderer;
    if (!renderer)
        GTEST_SKIP() << "no " << (c.accelerated ? "accelerated" : "software") << " renderer: " << SDL_GetError();
    platform::SdlRenderer drawer(renderer);
    if (!drawer.WaitForFonts()) GTEST_SKIP() << "no fonts on this machine";

    engine::SceneObject* card = Show(c.kind);
    ASSERT_NE(card, nullptr);
    Frames(static_cast<int>(c.secondsIn * 60));
    ASSERT_TRUE(card->ActiveInHierarchy());

    // The same frame without the card and with it, as pictures.
    const char* shots = std::getenv("POPLINE_SHOTS");
    const std::filesystem::path folder = shots && *shots ? std::filesystem::path(shots) : pictures.Path();
    std::filesystem::create_directories(folder);
    const std::string name = std::string(c.name) + (c.accelerated ? "-accelerated" : "");
    const std::string withFile = (folder / (name + ".png")).string();
    const std::string withoutFile = (pictures.Path() / (name + "-without.png")).string();
    // A first frame lets an accelerated renderer keep the level's static layers, as it does from
    // the second frame of a game on.
    const std::string warmFile = (pictures.Path() / (name + "-first.png")).string();
    for (auto [file, shown] : {std::pair{warmFile, false}, std::pair{withoutFile, false}, std::pair{withFile, true}}) {
        card->SetActive(shown);
        engine::DrawList list;
        engine::SceneDrawer::Build(*engine, list, sprites);
        drawer.BeginFrame({0, 0, SoftwareFrame::kWidth, SoftwareFrame::kHeight}, engine::Color::White());
        drawer.Execute(list);
        ASSERT_TRUE(drawer.SaveScreenshot(file));
        drawer.Present();
    }
    const Picture with(withFile), without(withoutFile);
    ASSERT_TRUE(with.Ok() && without.Ok());

    const engine::Rect rect = card->GetUiTransform()->WorldRect();
    int changedOutside = 0, sameInside = 0, inside = 0;
    for (int y = 0; y < SoftwareFrame::kHeight; ++y) {
        for (int x = 0; x < SoftwareFrame::kWidth; ++x) {
            const float py = static_cast<float>(SoftwareFrame::kHeight - y) - 0.5f;
            const bool covered = py >= rect.YMin() && py <= rect.YMax();
            const bool same = with.At(x, y) == without.At(x, y);
            if (covered) {
                ++inside;
                sameInside += same ? 1 : 0;
            } else {
                changedOutside += same ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(changedOutside, 0) << "the card draws only where it is";
    EXPECT_GT(inside, 0);
    EXPECT_LT(sameInside, inside / 100) << "where it is, the game does not show through";
    if (c.kind == Kind::Banner) {
        EXPECT_NEAR(rect.YMin(), 0.0f, 0.5f);
        EXPECT_NEAR(rect.width, SoftwareFrame::kWidth, 0.5f);
        EXPECT_TRUE(NearColor(with.Colour({8, rect.YMax() * 0.5f}), UiTheme::Paper())) << "a light strip";
    } else {
        EXPECT_NEAR(rect.height, SoftwareFrame::kHeight, 0.5f);
        // The game behind is dimmed to the backdrop along the edges.
        const engine::Color edge = with.Colour({4, SoftwareFrame::kHeight * 0.5f});
        EXPECT_LT(edge.r + edge.g + edge.b, 0.6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, AdCardShotsTest,
                         testing::Values(ShotCase{"ad-interstitial", Kind::Interstitial, 1.5f, false},
                                         ShotCase{"ad-rewarded", Kind::Rewarded, 2.5f, false},
                                         ShotCase{"ad-banner", Kind::Banner, 0.5f, false},
                                         ShotCase{"ad-interstitial", Kind::Interstitial, 1.5f, true},
                                         ShotCase{"ad-rewarded", Kind::Rewarded, 2.5f, true},
                                         ShotCase{"ad-banner", Kind::Banner, 0.5f, true}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name + (info.param.accelerated ? "Accelerated" : "Software");
                         });

}  // namespace
