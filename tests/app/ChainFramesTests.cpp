// The chain's "x2" as the software renderer draws it on a phone-sized frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SoftwareFrame.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRegistry.h"
#include "puzzle/FixedLevelSource.h"
#include "puzzle/ILevelSource.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/LevelSnapshot.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/content/LevelCatalog.h"
#include "puzzle/content/StickmanManager.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/queue/Stickman.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/PuzzleScene.h"
#include "support/EngineTest.h"
#include "view/ChainText.h"
#include "view/ConfettiBurst.h"
#include "view/HudSprites.h"
#include "view/PopBurst.h"
#include "view/StickmanPalette.h"

using namespace Veltrasko;

namespace {

using app_test::SoftwareFrame;
using C = StickmanColor;
constexpr int kWidth = SoftwareFrame::kWidth;
constexpr int kHeight = SoftwareFrame::kHeight;

class ChainFramesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->SetScreenSize(kWidth, kHeight);
        const LevelCatalog catalog = LevelCatalog::Load(engine->Resources());
        ASSERT_TRUE(catalog.Ok()) << catalog.ErrorReport();
        // Yellow pops three, then the Blues the gap joins: one chain step.
        auto info = std::make_shared<LevelInfo>();
        info->name = "chain";
        info->moveCount = 3;
        LevelInfoData data;
        // The Purple target at the tail keeps the level open, so no result shades it over.
        data.stickmanData.stickmanColors = {C::Green,  C::Blue, C::Blue,  C::Yellow,
                                            C::Yellow, C::Blue, C::Green, C::Purple};
        data.stickmanData.targetColors = {C::Purple};
        info->levelInfoData = {data};
        engine::SceneObject* managers = PuzzleScene::BuildManagers();
        managers->AddComponent<testing_support::FixedLevelSource>().level = info;
        PuzzleScene::BuildInputCanvas();
        screen =
            engine::Instantiate(LevelScreenTemplate::Make(*catalog.FindLayout("default")))->GetComponent<LevelScreen>();
        RegisterHudSprites(sprites);
        Frames(90);
    }

    void DropYellowBetweenTheYellows() {
        LevelController& queue = *screen->levelController;
        auto model = StickmanManager::Instance()->FoundStickmanModel(C::Yellow);
        auto* dropped = engine::Instantiate<Stickman>(model->info->stickmanTemplate, queue.stickmenContainer.Get());
        dropped->SetItem(model, false, nullptr);
        PublishInsertStickman(dropped, {queue.Stickmen()[3].Get(), queue.Stickmen()[4].Get()});
    }

    static void Render(platform::SdlRenderer& drawer, const engine::DrawList& list) {
        drawer.BeginFrame({0, 0, kWidth, kHeight}, engine::Color::White());
        drawer.Execute(list);
        drawer.Present();
    }

    LevelScreen* screen = nullptr;
    engine::SpriteRegistry sprites;
};

TEST_F(ChainFramesTest, TheChainsTextIsDrawnWhiteInItsRunsColourWhereItSays) {
    SoftwareFrame withText, withoutText;
    ASSERT_NE(withText.renderer, nullptr) << SDL_GetError();
    platform::SdlRenderer textDrawer(withText.renderer);
    platform::SdlRenderer plainDrawer(withoutText.renderer);
    if (!textDrawer.WaitForFonts() || !plainDrawer.WaitForFonts()) GTEST_SKIP() << "no fonts on this machine";

    DropYellowBetweenTheYellows();
    ChainText* chain = nullptr;
    for (int i = 0; i < 180 && !chain; ++i) {
        Frame();
        const auto texts = engine::FindAll<ChainText>();
        if (!texts.empty()) chain = texts.front();
    }
    ASSERT_NE(chain, nullptr) << "the chain put up its text";
    Frames(12);  // popped in, not yet fading
    ASSERT_EQ(chain->Text(), "x2");
    const glm::vec4 rect = chain->ScreenRect();

    engine::DrawList list, plain;
    engine::SceneDrawer::Build(*engine, list, sprites);
    for (const engine::DrawCommand& command : list.Commands()) {
        if (command.kind != engine::DrawCommand::Kind::Text || command.text != "x2") plain.Add(command);
    }
    Render(textDrawer, list);
    Render(plainDrawer, plain);
    if (const char* folder = std::getenv("POPLINE_SHOTS"); folder && *folder) {
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(textDrawer.SaveScreenshot((std::filesystem::path(folder) / "level-chain-frame.png").string()));
    }

    // Every pixel the text changes lies in its rectangle (and its outline); many are white, and
    // the outline is a darker shade of the run's blue.
    const float outline = rect.w;  // generous: the outline and soft edges
    int changed = 0, outside = 0, white = 0, blueEdge = 0;
    const engine::Color blue = StickmanPalette::ColorOf(C::Blue);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (withText.Pixel(x, y) == withoutText.Pixel(x, y)) continue;
            ++changed;
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(kHeight - y) - 0.5f;
            if (px < rect.x - outline * 0.2f || px > rect.x + rect.z + outline * 0.2f || py < rect.y - outline * 0.2f ||
                py > rect.y + rect.w + outline * 0.2f) {
                ++outside;
            }
            const engine::Color seen = withText.At({px, py});
            if (seen.r > 0.95f && seen.g > 0.95f && seen.b > 0.95f) ++white;
            if (seen.b > seen.r + 0.1f && seen.b < blue.b && seen.b > 0.25f) ++blueEdge;
        }
    }
    EXPECT_GT(changed, 400) << "the text shows";
    EXPECT_EQ(outside, 0);
    EXPECT_GT(white, 100) << "its letters are white";
    EXPECT_GT(blueEdge, 100) << "outlined in a darker blue";
}

// The puff of a popped stickman, a few frames in: what it adds to the frame is the run's blue,
// lightened, around where the run stood, and big enough to see on a phone.
TEST_F(ChainFramesTest, APoppedRunsPuffShowsInItsColour) {
    SoftwareFrame withPuff, withoutPuff;
    ASSERT_NE(withPuff.renderer, nullptr) << SDL_GetError();
    platform::SdlRenderer puffDrawer(withPuff.renderer);
    platform::SdlRenderer plainDrawer(withoutPuff.renderer);

    // Blue, Blue and the dropped Blue pop at once: a Blue beside the two Blues at the front.
    LevelController& queue = *screen->levelController;
    auto model = StickmanManager::Instance()->FoundStickmanModel(C::Blue);
    auto* dropped = engine::Instantiate<Stickman>(model->info->stickmanTemplate, queue.stickmenContainer.Get());
    dropped->SetItem(model, false, nullptr);
    PublishInsertStickman(dropped, {queue.Stickmen()[0].Get(), queue.Stickmen()[1].Get()});
    std::vector<PopBurst*> bursts;
    for (int i = 0; i < 120 && bursts.empty(); ++i) {
        Frame();
        bursts = engine::FindAll<PopBurst>();
    }
    ASSERT_EQ(bursts.size(), 3u);
    Frames(5);

    engine::DrawList list, plain;
    engine::SceneDrawer::Build(*engine, list, sprites);
    for (PopBurst* burst : bursts) burst->SetEnabled(false);
    engine::SceneDrawer::Build(*engine, plain, sprites);
    for (PopBurst* burst : bursts) burst->SetEnabled(true);
    Render(puffDrawer, list);
    Render(plainDrawer, plain);
    if (const char* folder = std::getenv("POPLINE_SHOTS"); folder && *folder) {
        EXPECT_TRUE(puffDrawer.SaveScreenshot((std::filesystem::path(folder) / "level-pop-frame.png").string()));
    }

    int changed = 0, bluish = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (withPuff.Pixel(x, y) == withoutPuff.Pixel(x, y)) continue;
            ++changed;
            const engine::Color seen =
                withPuff.At({static_cast<float>(x) + 0.5f, static_cast<float>(kHeight - y) - 0.5f});
            if (seen.b > seen.r + 0.15f && seen.b > seen.g) ++bluish;
        }
    }
    // Three puffs a stickman wide: well over a thousand pixels on a 540 x 960 frame.
    EXPECT_GT(changed, 1500);
    // Most of it: where it covers a figure of another colour the two blend.
    EXPECT_GT(bluish, changed * 2 / 3) << "the puff is the run's colour";
}

// The level's last target leaves: confetti in its colour flies over the level in the frame.
TEST_F(ChainFramesTest, TheLastTargetsConfettiShowsInTheTargetsColour) {
    SoftwareFrame withConfetti, withoutConfetti;
    ASSERT_NE(withConfetti.renderer, nullptr) << SDL_GetError();
    platform::SdlRenderer confettiDrawer(withConfetti.renderer);
    platform::SdlRenderer plainDrawer(withoutConfetti.renderer);

    // The Purple target at the tail is the only one: a Yellow pops the Yellows and then the Blues,
    // a Green at the head pops the Greens, and Purple, now the head, leaves.
    LevelController& queue = *screen->levelController;
    const auto dropNew = [&queue](C colour, std::vector<Stickman*> neighbours) {
        auto model = StickmanManager::Instance()->FoundStickmanModel(colour);
        auto* dropped = engine::Instantiate<Stickman>(model->info->stickmanTemplate, queue.stickmenContainer.Get());
        dropped->SetItem(model, false, nullptr);
        PublishInsertStickman(dropped, neighbours);
    };
    const auto settle = [this, &queue] {
        for (int i = 0, still = 0; i < 600 && still < 3; ++i) {
            Frame();
            still = LevelSnapshot::Busy(queue) ? 0 : still + 1;
        }
    };
    dropNew(C::Yellow, {queue.Stickmen()[3].Get(), queue.Stickmen()[4].Get()});
    settle();
    ASSERT_EQ(queue.Stickmen().size(), 3u);
    EXPECT_TRUE(engine::FindAll<ConfettiBurst>().empty()) << "the target is still there";
    dropNew(C::Green, {queue.Stickmen()[0].Get()});
    std::vector<ConfettiBurst*> confetti;
    for (int i = 0; i < 120 && confetti.empty(); ++i) {
        Frame();
        confetti = engine::FindAll<ConfettiBurst>();
    }
    ASSERT_EQ(confetti.size(), 1u) << "the last target set it off";
    Frames(20);

    engine::DrawList list, plain;
    engine::SceneDrawer::Build(*engine, list, sprites);
    confetti.front()->SetEnabled(false);
    engine::SceneDrawer::Build(*engine, plain, sprites);
    confetti.front()->SetEnabled(true);
    Render(confettiDrawer, list);
    Render(plainDrawer, plain);
    if (const char* folder = std::getenv("POPLINE_SHOTS"); folder && *folder) {
        EXPECT_TRUE(
            confettiDrawer.SaveScreenshot((std::filesystem::path(folder) / "level-confetti-frame.png").string()));
    }
    const engine::Color purple = StickmanPalette::ColorOf(C::Purple);
    int changed = 0, inPurple = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (withConfetti.Pixel(x, y) == withoutConfetti.Pixel(x, y)) continue;
            ++changed;
            const glm::vec2 point(static_cast<float>(x) + 0.5f, static_cast<float>(kHeight - y) - 0.5f);
            if (app_test::NearColor(withConfetti.At(point), purple)) ++inPurple;
        }
    }
    EXPECT_GT(changed, 800) << "the confetti shows";
    EXPECT_GT(inPurple, 150) << "some of it in the target's purple";
}

}  // namespace
