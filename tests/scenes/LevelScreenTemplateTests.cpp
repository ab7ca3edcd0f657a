#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "puzzle/ILevelSource.h"
#include "puzzle/hud/LevelCanvas.h"
#include "puzzle/content/LevelCatalog.h"
#include "puzzle/LevelScreen.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/PuzzleScene.h"
#include "scenes/UiBuilder.h"
#include "support/EngineTest.h"
#include "support/TapTargets.h"

using namespace Veltrasko;

namespace {

class FixedLevelSource : public engine::Component, public ILevelSource {
public:
    LevelInfoPtr level;
    LevelInfoPtr CurrentLevelInfo() const override { return level; }
    int32_t LevelIndex() const override { return 0; }
    int32_t SubLevelIndex() const override { return 0; }
};

class LevelScreenTemplateTest : public testing_support::EngineTest {};

TEST_F(LevelScreenTemplateTest, EveryShippedLevelBuildsAHudWithFingerSizedControls) {
    engine->SetScreenSize(540, 960);
    const LevelCatalog catalog = LevelCatalog::Load(engine->Resources());
    ASSERT_TRUE(catalog.Ok()) << catalog.ErrorReport();
    for (const LevelDefinition& level : catalog.levels) {
        SCOPED_TRACE(level.info->name);
        engine::SceneObject* managers = PuzzleScene::BuildManagers();
        managers->AddComponent<FixedLevelSource>().level = level.info;
        engine::SceneObject* input = PuzzleScene::BuildInputCanvas();
        engine::SceneObject* screen = engine::Instantiate(LevelScreenTemplate::Make(*catalog.FindLayout(level.layouts.front())));
        Frames(30);
        const LevelCanvas* hud = screen->GetComponent<LevelScreen>()->levelCanvas.Get();
        ASSERT_NE(hud, nullptr);
        // One counter per target colour.
        const auto& targets = level.info->levelInfoData.front().stickmanData.targetColors;
        EXPECT_EQ(hud->items.size(), std::set<StickmanColor>(targets.begin(), targets.end()).size());
        EXPECT_EQ(testing_support::SmallTapTargets(*engine, UiTheme::kMinTapTarget), std::vector<std::string>{});
        engine::Destroy(screen);
        engine::Destroy(input);
        engine::Destroy(managers);
        Frame();
    }
}

}  // namespace
