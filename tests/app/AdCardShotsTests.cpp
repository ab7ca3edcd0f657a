// The stand-in advertising network's three cards drawn over a level by the software renderer: the
// full-screen cards cover the whole game, the banner only a strip along the bottom. With
// POPLINE_SHOTS_DIR set, each frame is also written there as a PNG, for a person to look at.
#include <gtest/gtest.h>

#include "SoftwareFrame.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "engine/core/Objects.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteRegistry.h"
#include "puzzle/ILevelSource.h"
#include "puzzle/content/LevelCatalog.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/PuzzleScene.h"
#include "scenes/StandInAdTemplates.h"
#include "scenes/UiTheme.h"
#include "services/ads/standin/StandInAdSdk.h"
#include "support/UiTestScene.h"
#include "view/HudSprites.h"

using namespace Veltrasko;

namespace {

using app_test::NearColor;
using app_test::SoftwareFrame;
using Kind = StandInAdCard::Kind;

class FirstLevelSource : public engine::Component, public ILevelSource {
public:
    LevelInfoPtr level;
    LevelInfoPtr CurrentLevelInfo() const override { return level; }
    int32_t LevelIndex() const override { return 0; }
    int32_t SubLevelIndex() const override { return 0; }
};

struct ShotCase {
    const char* name;  // the picture's file name
    Kind kind;
    float secondsIn;  // how long the card has been up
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
        managers->AddComponent<FirstLevelSource>().level = catalog.levels.front().info;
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
};

TEST_P(AdCardShotsTest, ACardCoversWhatItShouldOfTheLevelAndNothingElse) {
    const ShotCase& c = GetParam();
    SoftwareFrame without, with;
    ASSERT_NE(with.renderer, nullptr) << SDL_GetError();
    platform::SdlRenderer withDrawer(with.renderer), withoutDrawer(without.renderer);
    if (!withDrawer.WaitForFonts() || !withoutDrawer.WaitForFonts()) GTEST_SKIP() << "no fonts on this machine";

    engine::SceneObject* card = Show(c.kind);
    ASSERT_NE(card, nullptr);
    Frames(static_cast<int>(c.secondsIn * 60));
    ASSERT_TRUE(card->ActiveInHierarchy());

    // The same frame with and without the card.
    for (auto [drawer, shown] : {std::pair{&withoutDrawer, false}, std::pair{&withDrawer, true}}) {
        card->SetActive(shown);
        engine::DrawList list;
        engine::SceneDrawer::Build(*engine, list, sprites);
        drawer->BeginFrame({0, 0, SoftwareFrame::kWidth, SoftwareFrame::kHeight}, engine::Color::White());
        drawer->Execute(list);
        drawer->Present();
    }
    if (const char* folder = std::getenv("POPLINE_SHOTS_DIR"); folder && *folder) {
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(
            withDrawer.SaveScreenshot((std::filesystem::path(folder) / (std::string(c.name) + ".png")).string()));
    }

    const engine::Rect rect = card->GetUiTransform()->WorldRect();
    int changedOutside = 0, sameInside = 0, inside = 0;
    for (int y = 0; y < SoftwareFrame::kHeight; ++y) {
        for (int x = 0; x < SoftwareFrame::kWidth; ++x) {
            const float py = static_cast<float>(SoftwareFrame::kHeight - y) - 0.5f;
            const bool covered = py >= rect.YMin() && py <= rect.YMax();
            const bool same = with.Pixel(x, y) == without.Pixel(x, y);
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
        EXPECT_TRUE(NearColor(with.At({8, rect.YMax() * 0.5f}), UiTheme::Paper())) << "a light strip";
    } else {
        EXPECT_NEAR(rect.height, SoftwareFrame::kHeight, 0.5f);
        // The game behind is dimmed to the backdrop along the edges.
        const engine::Color edge = with.At({4, SoftwareFrame::kHeight * 0.5f});
        EXPECT_LT(edge.r + edge.g + edge.b, 0.6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, AdCardShotsTest,
                         testing::Values(ShotCase{"ad-interstitial", Kind::Interstitial, 1.5f},
                                         ShotCase{"ad-rewarded", Kind::Rewarded, 2.5f},
                                         ShotCase{"ad-banner", Kind::Banner, 0.5f}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
