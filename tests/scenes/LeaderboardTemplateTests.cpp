// The Leaderboard screen as built: rows inside the page, the player's row in view, texts that fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "flow/levels/LevelManager.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/GameManager.h"
#include "flow/wallet/HeartManager.h"
#include "framework/EventManager.h"
#include "framework/animation/UIAnimationManager.h"
#include "framework/save/SaveManager.h"
#include "scenes/HomeMenuTemplate.h"
#include "scenes/LeaderboardTemplate.h"
#include "scenes/PopupLayoutChecks.h"
#include "scenes/UiTheme.h"
#include "support/TapTargets.h"
#include "support/UiTestScene.h"
#include "ui/leaderboard/LeaderboardController.h"
#include "ui/leaderboard/LeaderboardUser.h"
#include "ui/menu/MenuScrollSnap.h"
#include "ui/menu/MenuSystem.h"
#include "ui/menu/MenuSystemUIController.h"

using namespace Veltrasko;
using scenes_test::Inside;
using scenes_test::Overlap;
using scenes_test::ReferenceRect;

namespace {

constexpr int kLeaderboardScreen = 2;

class LeaderboardPageTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SceneObject* managers = engine::SceneObject::Create("Managers");
        managers->AddComponent<EventManager>();
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<SaveManager>();
        managers->AddComponent<CoinManager>();
        managers->AddComponent<HeartManager>();
        game = &managers->AddComponent<GameManager>();
        managers->AddComponent<LevelManager>();
        menu = HomeMenuTemplate::Build(nullptr, HomeMenuTemplate::Pages{{}, LeaderboardTemplate::Page(), {}});
        board = dynamic_cast<LeaderboardController*>(menu.ui->leaderboardController.Get());
        Frame();
        menu.menuSystem->SetupSystem(kLevel);
        Frames(10);
        menu.scrollSnap->GoToScreen(kLeaderboardScreen);
        Frames(60);
    }

    const engine::SceneObject& PageObject() const {
        return board->GetSceneObject().GetTransform().Parent()->Parent()->GetSceneObject();
    }
    engine::Rect Viewport() const { return ReferenceRect(*board->scrollRect->viewport); }
    engine::Rect Page() const {
        return ReferenceRect(
            *board->GetSceneObject().GetTransform().Parent()->Parent()->GetSceneObject().GetUiTransform());
    }
    engine::Rect RowRect(const LeaderboardUser& row) const {
        return ReferenceRect(*row.GetSceneObject().GetUiTransform());
    }

    // The rows a player sees: shown, inside the viewport.
    void ExpectRowsInsideThePage() {
        const engine::Rect view = Viewport();
        EXPECT_TRUE(Inside(view, Page()));
        int seen = 0;
        for (engine::Transform* child : board->content->Children()) {
            const engine::SceneObject& row = child->GetSceneObject();
            if (!row.ActiveInHierarchy()) continue;
            const engine::Rect rect = ReferenceRect(*row.GetUiTransform());
            if (!Overlap(rect, view)) continue;
            ++seen;
            EXPECT_GE(rect.XMin(), view.XMin() - 0.5f) << row.name;
            EXPECT_LE(rect.XMax(), view.XMax() + 0.5f) << row.name;
        }
        EXPECT_GE(seen, 5) << "a screenful of rows";
        for (const auto& top : board->usersTop) {
            if (top->GetSceneObject().ActiveInHierarchy()) {
                EXPECT_TRUE(Inside(RowRect(*top), Page()));
                EXPECT_FALSE(Overlap(RowRect(*top), view)) << "the best three sit above the list";
            }
        }
    }

    static constexpr int32_t kLevel = 11;
    GameManager* game = nullptr;
    HomeMenu menu;
    LeaderboardController* board = nullptr;
};

TEST_F(LeaderboardPageTest, TheBoardFillsItsPageWithThePlayerInView) {
    ASSERT_NE(board, nullptr) << "the page hands its board to the menu";
    ASSERT_EQ(board->fakeUsers.size(), 50u);
    ExpectRowsInsideThePage();
    EXPECT_TRUE(Inside(RowRect(*board->userInfo), Viewport()));
    EXPECT_TRUE(testing_support::SmallTapTargets(*engine, UiTheme::kMinTapTarget).empty());
}

TEST_F(LeaderboardPageTest, TheLongestNameAndRankFitTheirRows) {
    // A name as long as the names file allows, of the widest letters, and a five-digit rank and level.
    for (const auto& row : board->fakeUsers) {
        if (row) row->SetUser(99999, 99999, "board_flag_1", std::string(LeaderboardNames::kMaxLength, 'M'));
    }
    board->userInfo->SetUser(99999, 99999);
    const std::vector<std::string> spilling = scenes_test::SpillingTexts(PageObject());
    EXPECT_TRUE(spilling.empty()) << spilling.front();
}

TEST_F(LeaderboardPageTest, AfterACompletedLevelThePlayersRowRisesIntoViewAtItsNewRank) {
    menu.scrollSnap->GoToScreen(1);
    Frames(60);
    menu.menuSystem->SetCurrentLevel(kLevel + 1, LevelType::Normal, true);
    EXPECT_TRUE(board->canPlayAnimation);
    menu.scrollSnap->GoToScreen(kLeaderboardScreen);  // the bar tells the board it is shown
    Frames(10);
    EXPECT_TRUE(board->IsRising());
    Frames(200);
    EXPECT_FALSE(board->IsRising());
    ExpectRowsInsideThePage();
    const engine::Rect player = RowRect(*board->userInfo);
    EXPECT_TRUE(Inside(player, Viewport()));
    // It sits right above the row it landed on, one rank better.
    const engine::Rect selected = RowRect(*board->selectedFakeUser);
    EXPECT_GT(player.YMin(), selected.YMax() - 0.5f);
    EXPECT_LT(player.YMin() - selected.YMax(), LeaderboardTemplate::kRowSpacing + 1.0f);
    EXPECT_EQ(board->userInfo->order + 1, board->selectedFakeUser->order);
}

}  // namespace
