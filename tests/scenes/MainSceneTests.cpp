#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerDispatcher.h"
#include "flow/levels/LevelManager.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/GameManager.h"
#include "framework/popups/PopupManager.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/hud/LevelCanvas.h"
#include "scenes/MainScene.h"
#include "scenes/MainSceneTest.h"
#include "scenes/UiTheme.h"
#include "support/EngineTest.h"
#include "support/TapTargets.h"
#include "support/TempFolder.h"
#include "ui/menu/TopBarPresence.h"

namespace {

using namespace Veltrasko;

using scenes_test::MainSceneTest;

TEST_F(MainSceneTest, ANewPlayerLandsInTheHomeMenuWithEveryPopupRegistered) {
    EXPECT_NE(Control("PlayButton"), nullptr) << "the home menu shows its play button";
    EXPECT_TRUE(TopBarShown());
    EXPECT_EQ(Level(), nullptr) << "no level is played before the player asks";
    std::vector<std::string> ids;
    for (const auto& info : PopupManager::Instance()->popupInfos) ids.push_back(info.popupId);
    EXPECT_EQ(ids, (std::vector<std::string>{"level_completed", "level_failed", "level_quit", "feedback", "settings",
                                             "challenge_unlock", "heart_get", "spinner", "spinnerPrize",
                                             "spinnerNotEnough"}));
}

TEST_F(MainSceneTest, PlayOpensTheLevelAndAWinPaysAtOnceThenTheClaimLeadsToTheNextLevel) {
    Tap("PlayButton");
    Frames(30);
    ASSERT_NE(Level(), nullptr) << "play made the level";
    EXPECT_EQ(Control("PlayButton"), nullptr) << "the menu is hidden while the level is played";
    EXPECT_FALSE(TopBarShown()) << "the level's own counters have the top of the screen";

    ASSERT_TRUE(Level()->levelCanvas->PublishLevelCompleted());
    Frames(10);
    EXPECT_EQ(OpenPopups(), (std::vector<std::string>{"level_completed"}));
    EXPECT_TRUE(TopBarShown()) << "the coins fly to the top bar over the completed popup";
    const int reward = LevelManager::Instance()->creditedRewardCoin;
    EXPECT_GT(reward, 0);
    EXPECT_EQ(CoinManager::Instance()->coinCounter, reward) << "paid as the win was recorded";
    const std::string saved = testing_support::TempFolder::ReadFile(dataDir / "save.json");
    EXPECT_NE(saved.find("\"num_coins2\":" + std::to_string(reward)), std::string::npos) << saved;

    Frames(30);
    Tap("Claim");
    Frames(240);
    EXPECT_EQ(CoinManager::Instance()->coinCounter, reward) << "the claim pays nothing twice";
    EXPECT_EQ(CoinManager::Instance()->fakeCoinCounter, reward) << "the counter caught up";
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(LevelManager::Instance()->totalLevelIndex, 1);
    EXPECT_EQ(Level()->levelIndex, 1) << "the second level is played";
    EXPECT_FALSE(TopBarShown()) << "once the coins have landed the level has the top again";
    EXPECT_TRUE(OpenPopups().empty());
}

TEST_F(MainSceneTest, EveryControlIsAtLeastAFingerBigOnEveryScreenOfTheLoop) {
    const auto small = [&] { return testing_support::SmallTapTargets(*engine, UiTheme::kMinTapTarget); };
    EXPECT_EQ(small(), std::vector<std::string>{}) << "the home menu";
    Tap("Settings");
    Frames(40);
    EXPECT_EQ(OpenPopups(), (std::vector<std::string>{"settings"}));
    EXPECT_EQ(small(), std::vector<std::string>{}) << "the settings popup";
    Tap("Done");
    Frames(40);
    Tap("PlayButton");
    Frames(30);
    EXPECT_EQ(small(), std::vector<std::string>{}) << "a level";
    Tap("Gear");
    Frames(40);
    EXPECT_EQ(small(), std::vector<std::string>{}) << "the level's settings column";
    Tap("Gear");
    Frames(40);
    ASSERT_TRUE(Level()->levelCanvas->PublishLevelFailed());
    Frames(40);
    EXPECT_EQ(OpenPopups(), (std::vector<std::string>{"level_failed"}));
    EXPECT_EQ(small(), std::vector<std::string>{}) << "the failed popup";
}

TEST_F(MainSceneTest, LeavingALevelThroughTheQuitPopupGoesHomeWithoutProgress) {
    Tap("PlayButton");
    Frames(30);
    Tap("Gear");
    Frames(40);
    Tap("HomeButton");
    Frames(30);
    EXPECT_EQ(OpenPopups(), (std::vector<std::string>{"level_quit"}));
    Tap("Leave");
    Frames(60);
    EXPECT_EQ(Level(), nullptr) << "the level is gone";
    EXPECT_NE(Control("PlayButton"), nullptr) << "home again";
    EXPECT_TRUE(TopBarShown());
    EXPECT_EQ(LevelManager::Instance()->totalLevelIndex, 0);
}

class MainSceneBuildTest : public testing_support::EngineTest {};

TEST_F(MainSceneBuildTest, OnlyADevelopmentRunLetsTheDeveloperKeysAct) {
    for (const bool development : {false, true}) {
        SCOPED_TRACE(development);
        engine.reset();
        EngineTest::SetUp();
        MainScene::Options options;
        options.developmentBuild = development;
        MainScene::Build(options);
        Frame();
        ASSERT_TRUE(GameManager::Exists());
        EXPECT_EQ(GameManager::Instance()->IsDevelopmentBuild(), development);
    }
}

}  // namespace
