#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerDispatcher.h"
#include "flow/game/GameController.h"
#include "flow/levels/LevelManager.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/GameManager.h"
#include "flow/wallet/IRewardedAds.h"
#include "framework/popups/PopupManager.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/LevelSnapshot.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/hud/LevelCanvas.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/queue/PathPoint.h"
#include "puzzle/queue/Stickman.h"
#include "scenes/MainScene.h"
#include "scenes/MainSceneTest.h"
#include "scenes/UiTheme.h"
#include "support/EngineTest.h"
#include "support/TapTargets.h"
#include "support/TempFolder.h"
#include "ui/menu/TopBarPresence.h"
#include "ui/popups/EndGameCanvas.h"
#include "ui/popups/LevelFailedPopup.h"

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

// ---- The keep-playing continue, through the game scene -----------------------------------------

// Rewarded advertisements that stay on screen until the test closes them.
class HeldAds final : public IRewardedAds {
public:
    bool RewardedEnabled() const override { return true; }
    void ShowRewarded(const std::string& placement, std::function<void(bool rewarded)> onClosed) override {
        placements.push_back(placement);
        pending = std::move(onClosed);
    }
    std::vector<std::string> placements;
    std::function<void(bool)> pending;
};

enum class Next { Nothing, Win, Loss };

class MainSceneContinueTest;

struct ContinueCase {
    const char* name;
    void (*whileTheAdShows)(MainSceneContinueTest&);  // may be null
    bool earned;
    bool playsOn;
    Next next;
    std::vector<std::string> popupsAfterNext;
};
void PrintTo(const ContinueCase& c, std::ostream* out) { *out << c.name; }

// The game scene with advertisements, at level 5, whose second sub-level the player has lost.
class MainSceneContinueTest : public MainSceneTest, public testing::WithParamInterface<ContinueCase> {
public:
    void SetUp() override {
        MainSceneTest::SetUp();
        for (const auto& info : PopupManager::Instance()->popupInfos) {
            if (info.popupId == "level_failed") failedPopup = dynamic_cast<LevelFailedPopup*>(info.popup.Get());
        }
        ASSERT_NE(failedPopup, nullptr);
        failedPopup->rewardedAds = &ads;
        LevelManager& levels = *LevelManager::Instance();
        levels.totalLevelIndex = 4;
        levels.levelIndex = 4;  // the level of two sub-levels
        Tap("PlayButton");
        Frames(60);  // the clearing delay of a player who has won before, then the screen
        ASSERT_NE(Level(), nullptr);
        ASSERT_TRUE(Level()->levelCanvas->PublishLevelCompleted());
        Frames(60);
        ASSERT_EQ(LevelManager::Instance()->currSubLevelIndex, 1);
        lost = Level();
        ASSERT_NE(lost, nullptr);
        Lose();
        Frames(150);  // the popup, and the veil two seconds after the end
    }
    void Lose() {
        Level()->levelCanvas->moveCount = 0;
        ASSERT_TRUE(Level()->levelCanvas->PublishLevelFailed());
    }
    bool VeilShown() {
        const EndGameCanvas* veil = engine->FindFirst<EndGameCanvas>();
        return veil && veil->panel && veil->panel->ActiveInHierarchy();
    }
    std::string MovesShown() { return Level() ? Level()->levelCanvas->moveCountTxt->text : ""; }
    // A finger takes the first waiting stickman to the queue's second slot.
    void DropOne() {
        const LevelSnapshot level =
            LevelSnapshot::Take(*Level(), Level()->GetSceneObject().GetComponentInChildren<engine::Camera>());
        ASSERT_FALSE(level.waiting.empty());
        ASSERT_GE(level.slots.size(), 2u);
        const glm::vec2 from = level.waiting.front().grip.screen;
        const glm::vec2 to = (level.slots[0].place.screen + level.slots[1].place.screen) * 0.5f;
        engine->Pointers().QueuePress(0, from);
        Frame();
        for (int i = 1; i <= 6; ++i) {
            engine->Pointers().QueueMove(0, glm::mix(from, to, static_cast<float>(i) / 6.0f));
            Frame();
        }
        engine->Pointers().QueueRelease(0, to);
        Frames(5);
    }

    HeldAds ads;
    LevelFailedPopup* failedPopup = nullptr;
    LevelScreen* lost = nullptr;
};

TEST_P(MainSceneContinueTest, KeepPlayingResumesTheLostSubLevelOnlyForAnEarnedAdvertisement) {
    const ContinueCase& c = GetParam();
    ASSERT_EQ(OpenPopups(), std::vector<std::string>{"level_failed"});
    ASSERT_TRUE(VeilShown());
    const std::string movesBefore = MovesShown();
    Tap("KeepPlaying");
    Tap("KeepPlaying");
    EXPECT_EQ(ads.placements, std::vector<std::string>{"continue"}) << "one request for two taps";
    if (c.whileTheAdShows) c.whileTheAdShows(*this);
    Frames(2);
    ads.pending(c.earned);
    Frames(60);

    if (c.playsOn) {
        EXPECT_TRUE(OpenPopups().empty());
        EXPECT_FALSE(VeilShown());
        EXPECT_EQ(Level(), lost) << "the same screen goes on";
        EXPECT_EQ(LevelManager::Instance()->currSubLevelIndex, 1);
        EXPECT_EQ(MovesShown(), "5");
        DropOne();
        EXPECT_EQ(MovesShown(), "4") << "the board takes drops again";
    } else if (Level()) {
        EXPECT_TRUE(GameController::Instance()->levelCheck);
        EXPECT_TRUE(Level()->levelCanvas->resultPublished);
        EXPECT_EQ(Level()->levelCanvas->moveCount, 0);
        EXPECT_EQ(MovesShown(), movesBefore);
        EXPECT_TRUE(VeilShown());
    }
    if (c.next == Next::Nothing) return;
    Frames(120);  // the queue at rest after the drop
    if (c.next == Next::Win) {
        ASSERT_TRUE(Level()->levelCanvas->PublishLevelCompleted());
    } else {
        Lose();
    }
    Frames(40);
    EXPECT_EQ(OpenPopups(), c.popupsAfterNext);
}

void LeaveTheLevel(MainSceneContinueTest&) { GameController::Instance()->ReturnToHome(false, LevelType::Normal); }
void DestroyThePopup(MainSceneContinueTest& t) { engine::Destroy(&t.failedPopup->GetSceneObject()); }

INSTANTIATE_TEST_SUITE_P(
    MainScene, MainSceneContinueTest,
    testing::Values(
        ContinueCase{"EarnedThenAWinCompletesTheLevel", nullptr, true, true, Next::Win, {"level_completed"}},
        ContinueCase{"EarnedThenALossFailsAgain", nullptr, true, true, Next::Loss, {"level_failed"}},
        ContinueCase{"ClosedEarlyChangesNothing", nullptr, false, false, Next::Nothing, {}},
        ContinueCase{"TheLevelLeftWhileTheAdShows", LeaveTheLevel, true, false, Next::Nothing, {}},
        ContinueCase{"ThePopupGoneWhileTheAdShows", DestroyThePopup, true, false, Next::Nothing, {}}),
    [](const auto& info) { return std::string(info.param.name); });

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

// ---- Developer keys --------------------------------------------------------------------------

// The level's events heard after a key, and the balance before it.
struct Heard {
    int coinsBefore = 0;
    int targetChecks = 0;  // CHECK_ALL_TARGET_COMPLETED
    int completed = 0;     // LEVEL_COMPLETED
    int failed = 0;        // LEVEL_FAILED
};

// What one developer key does in a level of the game scene, seen from outside.
struct DeveloperKeyCase {
    const char* name;
    engine::Key key;
    bool inLevel;                               // pressed in a level; else in the home menu, where the coins are shown
    std::function<void(LevelScreen&)> prepare;  // before the key; may be empty
    std::function<bool(LevelScreen*, const Heard&)> acted;  // after it: did the key do its work
};

// Stickman 1 stands away from its slot until the queue is re-placed.
bool SecondStickmanOnItsSlot(LevelScreen* level, const Heard&) {
    const LevelController& queue = *level->levelController;
    const Stickman* second = queue.Stickmen().at(1).Get();
    const PathPoint* slot = queue.Slots().at(1).Get();
    return second && slot && glm::distance(second->GetTransform().Position(), slot->GetTransform().Position()) < 0.01f;
}

const DeveloperKeyCase kDeveloperKeyCases[] = {
    {"QueueTReplacesTheQueue", engine::Key::T, true,
     [](LevelScreen& level) {
         level.levelController->Stickmen().at(1)->GetTransform().Translate({0, 0, 2});
     },
     SecondStickmanOnItsSlot},
    {"QueueLAsksForTheTargets", engine::Key::L, true, nullptr,
     [](LevelScreen*, const Heard& heard) { return heard.targetChecks > 0; }},
    {"LevelCWins", engine::Key::C, true, nullptr,
     [](LevelScreen* level, const Heard& heard) {
         return heard.completed == 1 && level->levelCanvas->resultPublished;
     }},
    {"LevelFLoses", engine::Key::F, true, nullptr,
     [](LevelScreen* level, const Heard& heard) { return heard.failed == 1 && level->levelCanvas->resultPublished; }},
    {"CoinsXAddsTwenty", engine::Key::X, false, nullptr,
     [](LevelScreen*, const Heard& heard) { return CoinManager::Instance()->coinCounter == heard.coinsBefore + 20; }},
    {"CoinsVTakesTwenty", engine::Key::V, false, nullptr,
     [](LevelScreen*, const Heard& heard) { return CoinManager::Instance()->coinCounter == heard.coinsBefore - 20; }},
};

void PrintTo(const DeveloperKeyCase& c, std::ostream* out) { *out << c.name; }

class MainSceneDeveloperKeyTest : public MainSceneTest, public ::testing::WithParamInterface<DeveloperKeyCase> {};

// Each developer key does nothing in a shipped run and its work in a development run.
TEST_P(MainSceneDeveloperKeyTest, ActsOnlyWithTheDeveloperKeysOn) {
    const DeveloperKeyCase& c = GetParam();
    for (const bool developerKeys : {false, true}) {
        SCOPED_TRACE(developerKeys ? "developer keys on" : "developer keys off");
        engine.reset();
        SetUp();
        engine::Input::SetDeveloperKeys(developerKeys);
        CoinManager::Instance()->AddCoin(50);
        Heard heard;
        engine::Connections listening;
        LevelScreen* level = nullptr;
        if (c.inLevel) {
            Tap("PlayButton");
            Frames(180);  // the queue walks in and comes to rest
            level = Level();
            ASSERT_NE(level, nullptr);
            ASSERT_FALSE(level->levelCanvas->resultPublished);
            if (c.prepare) c.prepare(*level);
            listening.Add(OnCheckAllTargetCompleted(level, [&] { ++heard.targetChecks; }));
            listening.Add(OnLevelCompleted(level, [&] { ++heard.completed; }));
            listening.Add(OnLevelFailed(level, [&] { ++heard.failed; }));
        }

        heard.coinsBefore = CoinManager::Instance()->coinCounter;
        engine::Input::SetKeyState(c.key, true);
        Frame();
        engine::Input::SetKeyState(c.key, false);
        Frames(60);

        EXPECT_EQ(c.acted(level, heard), developerKeys);
        listening.DisconnectAll();
    }
}

INSTANTIATE_TEST_SUITE_P(MainSceneDeveloperKeys, MainSceneDeveloperKeyTest, ::testing::ValuesIn(kDeveloperKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
