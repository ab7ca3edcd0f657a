#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "puzzle/FixedLevelSource.h"
#include "puzzle/ILevelSource.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/LevelSnapshot.h"
#include "puzzle/content/LevelCatalog.h"
#include "puzzle/hud/LevelCanvas.h"
#include "puzzle/tutorial/TutorialListener.h"
#include "puzzle/tutorial/TutorialManager.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/PuzzleScene.h"
#include "scenes/UiBuilder.h"
#include "support/EngineTest.h"
#include "support/TapTargets.h"

using namespace Veltrasko;

namespace {

using testing_support::FixedLevelSource;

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
        engine::SceneObject* screen =
            engine::Instantiate(LevelScreenTemplate::Make(*catalog.FindLayout(level.layouts.front())));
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

// A new player starts in the first level's tutorial: the spawn points hold the Blue, Yellow and
// Red the hand hands out, one each, and the hand shows the first step.
TEST_F(LevelScreenTemplateTest, TheFirstShippedLevelOpensOnTheTutorialWithItsThreeColoursWaiting) {
    const LevelCatalog catalog = LevelCatalog::Load(engine->Resources());
    ASSERT_TRUE(catalog.Ok()) << catalog.ErrorReport();
    ASSERT_FALSE(catalog.levels.empty());
    const LevelDefinition& first = catalog.levels.front();
    engine::SceneObject* managers = PuzzleScene::BuildManagers();
    ASSERT_FALSE(managers->GetComponent<TutorialManager>()->firstStickmanPlaceCompleted) << "a new player";
    managers->AddComponent<FixedLevelSource>().level = first.info;
    PuzzleScene::BuildInputCanvas();
    engine::SceneObject* screenObject =
        engine::Instantiate(LevelScreenTemplate::Make(*catalog.FindLayout(first.layouts.front())));
    Frames(120);

    const LevelSnapshot level = LevelSnapshot::Take(*screenObject->GetComponent<LevelScreen>(),
                                                    screenObject->GetComponentInChildren<engine::Camera>());
    std::vector<std::pair<size_t, StickmanColor>> waiting;
    for (const auto& each : level.waiting) waiting.emplace_back(each.spawnIndex, each.color);
    EXPECT_EQ(waiting, (std::vector<std::pair<size_t, StickmanColor>>{
                           {0, StickmanColor::Blue}, {1, StickmanColor::Yellow}, {2, StickmanColor::Red}}));
    const TutorialListener* hand = screenObject->GetComponentInChildren<TutorialListener>();
    ASSERT_NE(hand, nullptr) << "the first level's layout carries the tutorial";
    EXPECT_TRUE(hand->IsHandShown());
}

}  // namespace
