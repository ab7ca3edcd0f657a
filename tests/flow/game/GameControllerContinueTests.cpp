#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GameControllerTestScene.h"
#include "engine/core/Objects.h"
#include "flow/game/GameEvents.h"
#include "puzzle/hud/LevelCanvas.h"

namespace {

using flow_test::N;
using game_test::GameControllerTest;
using game_test::Journal;
using Veltrasko::GameController;
using Veltrasko::LevelCanvas;
using Veltrasko::LevelScreen;

int Count(const Journal& journal, const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

// The game scene of the controller's tests, whose level screens carry a HUD that decides the
// sub-level when the test says so, and a journal line for every LEVEL_CONTINUED.
class ContinueTest : public GameControllerTest {
protected:
    void Build(std::vector<Veltrasko::LevelModel> models) {
        GameControllerTest::Build(std::move(models));
        controller->levelScreenTemplates = [this](const std::string& layout) {
            journal.push_back("screen " + layout);
            return engine::Template(layout, [](engine::SceneObject& root) {
                ScreenTemplate("screen").Build(root);
                root.GetComponent<LevelScreen>()->levelCanvas =
                    &engine::SceneObject::CreateUI("Hud", &root.GetTransform())->AddComponent<LevelCanvas>();
            });
        };
        continued = Veltrasko::OnLevelContinued(nullptr, [this] { journal.push_back("LEVEL_CONTINUED"); });
    }
    LevelScreen* Screen() const {
        const std::vector<LevelScreen*> screens = Screens();
        return screens.size() == 1 ? screens.front() : nullptr;
    }
    LevelCanvas* Hud() const {
        LevelScreen* screen = Screen();
        return screen ? screen->levelCanvas.Get() : nullptr;
    }
    // Plays level 0 up to sub-level `subLevel` and loses there, with the failed popup open.
    void LoseAt(int32_t subLevel) {
        Play(0);
        for (int32_t s = 0; s < subLevel; ++s) {
            ASSERT_TRUE(Hud()->PublishLevelCompleted());
            Frames(60);
        }
        Hud()->moveCount = 0;
        ASSERT_TRUE(Hud()->PublishLevelFailed());
        ASSERT_EQ(Count(journal, "popup level_failed sub-level 0"), 1);
        journal.clear();
    }

    engine::Connection continued;
};

// ---- What a continue resumes, and what the next result does ----------------------------------

struct ResumeCase {
    const char* name;
    int subLevels;        // of level 0
    int32_t lostAt;       // the sub-level lost
    bool winsAfterwards;  // else loses again
    Journal afterResult;  // journaled by the next result
    int32_t levelsCompleted;
};
void PrintTo(const ResumeCase& c, std::ostream* out) { *out << c.name; }

class ContinueResumeTest : public ContinueTest, public testing::WithParamInterface<ResumeCase> {};

TEST_P(ContinueResumeTest, TheLostSubLevelPlaysOnWithFiveMovesAndItsNextResultCounts) {
    const ResumeCase& c = GetParam();
    Build(Levels({N, N}, {c.subLevels}));
    LoseAt(c.lostAt);
    LevelScreen* lost = Screen();
    ASSERT_NE(lost, nullptr);
    ASSERT_TRUE(controller->CanContinueLevel());

    // The failed popup closes itself on a continue.
    popups->Hide("level_failed", true);
    ASSERT_TRUE(controller->ContinueLevel(GameController::kContinueMoves));
    Frames(60);
    EXPECT_EQ(journal, Journal{"LEVEL_CONTINUED"}) << "no new screen, no retry report, no popup";
    EXPECT_EQ(Screen(), lost) << "the same screen goes on";
    EXPECT_EQ(levels->currSubLevelIndex, c.lostAt) << "at the sub-level it was lost at";
    EXPECT_FALSE(controller->levelCheck);
    EXPECT_EQ(Hud()->moveCount, GameController::kContinueMoves);
    EXPECT_FALSE(Hud()->resultPublished);
    EXPECT_FALSE(controller->CanContinueLevel()) << "one continue per loss";

    journal.clear();
    ASSERT_TRUE(c.winsAfterwards ? Hud()->PublishLevelCompleted() : Hud()->PublishLevelFailed());
    EXPECT_EQ(journal, c.afterResult);
    EXPECT_EQ(levels->totalLevelIndex, c.levelsCompleted);
}

INSTANTIATE_TEST_SUITE_P(
    Continue, ContinueResumeTest,
    testing::Values(ResumeCase{"AWinCompletesTheLevel", 1, 0, true, {"popup level_completed sub-level 0"}, 1},
                    ResumeCase{"ALossOpensTheFailedPopupAgain", 1, 0, false, {"popup level_failed sub-level 0"}, 0},
                    ResumeCase{"AWinOfTheLastSubLevelCompletesTheLevel",
                               2,
                               1,
                               true,
                               {"report sub_level_completed 1 sub_level_index int 1", "popup level_completed sub-level 0"},
                               1},
                    ResumeCase{"AWinOfAnEarlierSubLevelGoesOnToTheNext",
                               3,
                               1,
                               true,
                               {"report sub_level_completed 1 sub_level_index int 1", "CUT_SCENE_SET true", "menu hidden"},
                               0},
                    ResumeCase{"ALossOfALaterSubLevelIsReportedAgain",
                               2,
                               1,
                               false,
                               {"report sub_level_failed 1 sub_level_index int 1", "popup level_failed sub-level 0"},
                               0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- When there is nothing to continue ---------------------------------------------------------

class ContinueRefusedTest;

struct RefusedCase {
    const char* name;
    void (*before)(ContinueRefusedTest&);  // after the level is lost
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class ContinueRefusedTest : public ContinueTest, public testing::WithParamInterface<RefusedCase> {
public:
    void Home() { controller->ReturnToHome(false, Veltrasko::LevelType::Normal); }
    void Retry() { levels->LevelTryAgainClicked(); }
    void ContinueOnce() { ASSERT_TRUE(controller->ContinueLevel(GameController::kContinueMoves)); }
    void DestroyScreen() { engine::Destroy(&Screen()->GetSceneObject()); }
    void DestroyHud() { engine::Destroy(&Hud()->GetSceneObject()); }
};

TEST_P(ContinueRefusedTest, ChangesNothing) {
    Build(Levels({N, N}));
    LoseAt(0);
    GetParam().before(*this);
    Frames(2);
    const bool check = controller->levelCheck;
    const int32_t subLevel = levels->currSubLevelIndex;
    LevelScreen* screen = Screen();
    const int32_t moves = Hud() ? Hud()->moveCount : -100;
    const bool decided = Hud() && Hud()->resultPublished;
    journal.clear();

    EXPECT_FALSE(controller->ContinueLevel(GameController::kContinueMoves));
    EXPECT_EQ(controller->levelCheck, check);
    EXPECT_EQ(levels->currSubLevelIndex, subLevel);
    EXPECT_EQ(Screen(), screen);
    EXPECT_EQ(Hud() ? Hud()->moveCount : -100, moves);
    EXPECT_EQ(Hud() && Hud()->resultPublished, decided);
    Frames(60);
    EXPECT_EQ(Count(journal, "LEVEL_CONTINUED"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Continue, ContinueRefusedTest,
    testing::Values(RefusedCase{"Twice", [](ContinueRefusedTest& t) { t.ContinueOnce(); }},
                    RefusedCase{"AfterGoingHome", [](ContinueRefusedTest& t) { t.Home(); }},
                    RefusedCase{"AfterARetryWasAskedFor", [](ContinueRefusedTest& t) { t.Retry(); }},
                    RefusedCase{"WithTheScreenGone", [](ContinueRefusedTest& t) { t.DestroyScreen(); }},
                    RefusedCase{"WithTheHudGone", [](ContinueRefusedTest& t) { t.DestroyHud(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContinueTest, NothingToContinueWhileALevelPlaysOrAfterAWin) {
    Build(Levels({N, N}));
    Play(0);
    EXPECT_FALSE(controller->ContinueLevel(GameController::kContinueMoves)) << "still playing";
    ASSERT_TRUE(Hud()->PublishLevelCompleted());
    EXPECT_FALSE(controller->ContinueLevel(GameController::kContinueMoves)) << "won";
    EXPECT_TRUE(controller->levelCheck);
    EXPECT_EQ(Count(journal, "LEVEL_CONTINUED"), 0);
}

}  // namespace
