// The ground of a level on every phone and tablet shape the window takes whole: drawn by the
// software renderer, no pixel is left of the colour the frame was cleared to, and the meadow
// reaches every edge of the screen below the HUD.
#include <gtest/gtest.h>

#include "SoftwareFrame.h"

#include <string>

#include "engine/core/Objects.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteRegistry.h"
#include "platform/sdl/Letterbox.h"
#include "puzzle/FixedLevelSource.h"
#include "puzzle/content/LevelCatalog.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/PuzzleScene.h"
#include "support/EngineTest.h"
#include "view/HudSprites.h"

using namespace Veltrasko;

namespace {

using LevelGroundFramesTest = testing_support::EngineTest;

// Green before anything else: the meadow, the field and its stripes, and the figures' shadows on them.
bool Grassy(uint32_t pixel) {
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return g > r && g > b;
}

TEST_F(LevelGroundFramesTest, TheGroundCoversEveryPixelOnEveryScreenShape) {
    struct Aspect {
        const char* name;
        int width, height;
    };
    const Aspect aspects[] = {{"9:16", 540, 960}, {"9:19.5", 540, 1170}, {"9:21", 540, 1260}, {"3:4", 768, 1024}};
    const LevelCatalog catalog = LevelCatalog::Load(engine->Resources());
    ASSERT_TRUE(catalog.Ok()) << catalog.ErrorReport();
    engine::SpriteRegistry sprites;
    RegisterHudSprites(sprites);
    const engine::Color cleared = engine::Color::FromHex(0xFF00FFFF);
    for (const auto& [name, layout] : catalog.layouts) {
        for (const Aspect& aspect : aspects) {
            SCOPED_TRACE(name + " at " + aspect.name);
            // The window of that shape is the game's whole screen.
            const platform::Letterbox box =
                platform::Letterbox::Fit({aspect.width, aspect.height}, {aspect.width, aspect.height});
            ASSERT_EQ(box.size, glm::ivec2(aspect.width, aspect.height));
            engine->SetScreenSize(box.size.x, box.size.y);
            engine::SceneObject* managers = PuzzleScene::BuildManagers();
            managers->AddComponent<testing_support::FixedLevelSource>().level = catalog.levels.front().info;
            engine::SceneObject* input = PuzzleScene::BuildInputCanvas();
            engine::SceneObject* screen = engine::Instantiate(LevelScreenTemplate::Make(layout));
            Frames(5);

            app_test::SoftwareFrame frame(aspect.width, aspect.height);
            ASSERT_NE(frame.renderer, nullptr) << SDL_GetError();
            engine::DrawList list;
            engine::SceneDrawer::Build(*engine, list, sprites);
            frame.Render(list, cleared);
            int bare = 0;
            for (int y = 0; y < aspect.height; ++y) {
                for (int x = 0; x < aspect.width; ++x) bare += frame.Pixel(x, y) == 0xFF00FFu ? 1 : 0;
            }
            EXPECT_EQ(bare, 0) << "pixels the ground left bare";
            // The meadow at the bottom corners and all along both sides below the HUD's quarter.
            for (int y = aspect.height / 3; y < aspect.height; y += 7) {
                EXPECT_TRUE(Grassy(frame.Pixel(0, y))) << "left edge, row " << y;
                EXPECT_TRUE(Grassy(frame.Pixel(aspect.width - 1, y))) << "right edge, row " << y;
            }
            for (int x = 0; x < aspect.width; x += 7) {
                EXPECT_TRUE(Grassy(frame.Pixel(x, aspect.height - 1))) << "bottom edge, column " << x;
            }
            engine::Destroy(screen);
            engine::Destroy(input);
            engine::Destroy(managers);
            Frame();
        }
    }
}

}  // namespace
