// The generated board: ranks around the player's saved place, the rise after a completed level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "ui/leaderboard/LeaderboardTestScene.h"

using namespace Veltrasko;
using engine::Layout;
using leaderboard_test::BoardTest;

namespace {

// Every shown row of the list, top to bottom, is one rank worse than the one above it, shows its
// rank and has its mark exactly when it is one of the best three; no hidden row has a rank of 1 or more.
void ExpectRanksRunDownTheList(const BoardTest& test, const LeaderboardController& board,
                               const std::vector<const LeaderboardUser*>& shown) {
    ASSERT_FALSE(shown.empty());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const LeaderboardUser& row = *shown[i];
        EXPECT_GE(row.order, 1);
        EXPECT_EQ(row.textOrder->text, std::to_string(row.order)) << "row " << i;
        EXPECT_EQ(row.topMark->GetSceneObject().ActiveSelf(), row.order <= 3) << "rank " << row.order;
        if (i > 0) {
            EXPECT_EQ(row.order, shown[i - 1]->order + 1) << "below rank " << shown[i - 1]->order;
        }
    }
    for (const auto& row : board.fakeUsers) {
        if (row && !row->GetSceneObject().ActiveSelf()) {
            EXPECT_LT(row->order, 1);
        }
    }
    (void)test;
}

struct PlaceCase {
    const char* name;
    int startingRank;  // GameManager's starting rank, which decides the push back
    int savedRank;     // LeaderboardOrderNumber before the board is built
    int firstRankLow;  // the first row's rank lies in [low, high]
    int firstRankHigh;
    int hiddenRows;  // rows whose rank would be below 1
};

class BoardPlaces : public BoardTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(BoardPlaces, TheBoardRunsFromThePlayersRank) {
    const PlaceCase& c = GetParam();
    game->startingLeaderboardOrderNum = c.startingRank;
    game->SetLeaderboardOrderNumber(c.savedRank);
    board->CreateBoard(9, 50);
    Frames(2);

    ASSERT_EQ(board->fakeUsers.size(), 50u);
    EXPECT_EQ(board->fakeUsers[1].Get(), nullptr) << "the player's position holds no generated row";
    const int first = board->RankAt(0);
    EXPECT_GE(first, c.firstRankLow);
    EXPECT_LE(first, c.firstRankHigh);
    // The player's row is the second child, one rank better than the first, and that rank is kept.
    ASSERT_TRUE(board->userInfo);
    EXPECT_EQ(board->userInfo->GetSceneObject().GetTransform().GetSiblingIndex(), 1);
    EXPECT_EQ(board->userInfo->order, first - 1);
    EXPECT_EQ(board->userInfo->textName->text, "YOU");
    EXPECT_EQ(board->userInfo->flag, "flag_me");
    EXPECT_EQ(board->userInfo->level, 10);
    EXPECT_EQ(game->LeaderboardOrderNumber(), first - 1);
    for (int i = 2; i < 50; ++i) EXPECT_EQ(board->RankAt(i), first - i) << "position " << i;

    int hidden = 0;
    for (const auto& row : board->fakeUsers) hidden += row && !row->GetSceneObject().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(hidden, c.hiddenRows);
    ExpectRanksRunDownTheList(*this, *board, ShownTopDown());
    // A fixed top row shows only while the list does not show its rank itself.
    const int best = ShownTopDown().front()->order;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(board->usersTop[k]->GetSceneObject().ActiveSelf(), k + 1 < best) << "top row " << k + 1;
        EXPECT_EQ(board->usersTop[k]->order, k + 1);
    }
    // The list starts at its bottom, where the player's row is.
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
    EXPECT_TRUE(viewport->GetUiTransform()->WorldRect().Contains(
        board->userInfo->GetSceneObject().GetUiTransform()->WorldRect().Center()));
}

INSTANTIATE_TEST_SUITE_P(Places, BoardPlaces,
                         ::testing::Values(PlaceCase{"FarDown", 2000, 1200, 1201, 1201, 0},
                                           // At rank 1, or anywhere in the best third of the starting rank, the player
                                           // is pushed 150 to 299 places back down.
                                           PlaceCase{"AtOne", 2000, 1, 152, 301, 0},
                                           PlaceCase{"NearTheTop", 2000, 60, 211, 360, 0},
                                           // With a small starting rank nothing pushes, and the board runs past rank 1.
                                           PlaceCase{"PastTheTop", 30, 20, 21, 21, 29}),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

struct RiseCase {
    const char* name;
    int rank;  // the player's rank before the completed level
    int low;   // the new rank lies in [low, high]
    int high;
};

class BoardRise : public BoardTest, public ::testing::WithParamInterface<RiseCase> {};

TEST_P(BoardRise, ACompletedLevelMovesThePlayerUpAndTheRowRisesIntoPlace) {
    const RiseCase& c = GetParam();
    game->startingLeaderboardOrderNum = 0;  // no push back down the board
    game->SetLeaderboardOrderNumber(c.rank);
    board->CreateBoard(9, 50);
    Frames(2);
    ASSERT_EQ(board->userOrderNum, c.rank);
    board->UpdateBoard(10);
    EXPECT_GE(board->userOrderNum, c.low);
    EXPECT_LE(board->userOrderNum, c.high);
    EXPECT_EQ(game->LeaderboardOrderNumber(), board->userOrderNum);
    EXPECT_EQ(board->userInfo->order, board->userOrderNum);
    EXPECT_EQ(board->userInfo->level, 11);
    ASSERT_TRUE(board->selectedFakeUser);
    EXPECT_EQ(board->selectedFakeUser->order, board->userOrderNum + 1);
    EXPECT_TRUE(board->canPlayAnimation);

    Rise();
    EXPECT_FALSE(board->IsRising());
    engine::Transform& row = board->userInfo->GetSceneObject().GetTransform();
    ASSERT_EQ(row.Parent(), board->content.Get());
    EXPECT_EQ(row.GetSiblingIndex(), board->selectedFakeUser->GetSceneObject().GetTransform().GetSiblingIndex() + 1);
    EXPECT_TRUE(scroll->vertical);
    // Shown top to bottom the ranks now run without a gap through the player's; the better players
    // below the player in the list order show higher levels.
    const std::vector<const LeaderboardUser*> shown = ShownTopDown();
    ExpectRanksRunDownTheList(*this, *board, shown);
    for (const LeaderboardUser* other : shown) {
        if (other->order < board->userOrderNum) {
            EXPECT_GE(other->level, 12) << "rank " << other->order;
        }
    }
    // The player's row is in view where it landed.
    EXPECT_TRUE(
        viewport->GetUiTransform()->WorldRect().Contains(row.GetSceneObject().GetUiTransform()->WorldRect().Center()));
}

INSTANTIATE_TEST_SUITE_P(Ranks, BoardRise,
                         ::testing::Values(RiseCase{"FarDown", 1200, 1151, 1175}, RiseCase{"At120", 120, 71, 95},
                                           RiseCase{"At49", 49, 1, 9}, RiseCase{"AtOne", 1, 1, 9}),
                         [](const ::testing::TestParamInfo<RiseCase>& info) { return std::string(info.param.name); });

// ---- The rise ------------------------------------------------------------------------------------

class BoardRiseOnce : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        game->SetLeaderboardOrderNumber(501);
        board->CreateBoard(9, 50);
        Frames(2);
    }
};

TEST_F(BoardRiseOnce, TheRowRidesOverTheListKeptOnScreenWhileItScrolls) {
    board->UpdateBoard(10);
    engine::Transform& row = board->userInfo->GetSceneObject().GetTransform();
    PublishLeaderboardAnimation();
    Frames(5);
    ASSERT_TRUE(board->IsRising());
    EXPECT_EQ(row.Parent(), &card->GetTransform()) << "lifted into the scrollbar's parent";
    EXPECT_FALSE(scroll->vertical);
    const float startY = row.GetSceneObject().GetUiTransform()->WorldRect().Center().y;
    const float contentStart = scroll->content->WorldRect().y;
    Frames(60);
    EXPECT_NEAR(row.GetSceneObject().GetUiTransform()->WorldRect().Center().y, startY, 1.0f);
    EXPECT_LT(scroll->content->WorldRect().y, contentStart) << "the list scrolls up under the row";
}

TEST_F(BoardRiseOnce, OneRisePerSelectionWhateverTheUpdatesBefore) {
    board->UpdateBoard(10);
    board->UpdateBoard(11);  // two levels before the screen is opened
    PublishLeaderboardAnimation();
    Frame();
    EXPECT_TRUE(board->IsRising());
    PublishLeaderboardAnimation();  // a second selection while it rises
    Frames(200);
    EXPECT_FALSE(board->IsRising());
    PublishLeaderboardAnimation();  // opened again with nothing new
    Frame();
    EXPECT_FALSE(board->IsRising());
    EXPECT_EQ(board->userInfo->GetSceneObject().GetTransform().GetSiblingIndex(),
              board->selectedFakeUser->GetSceneObject().GetTransform().GetSiblingIndex() + 1);
}

TEST_F(BoardRiseOnce, HiddenMidRiseTheRowLandsAtOnce) {
    board->UpdateBoard(10);
    PublishLeaderboardAnimation();
    Frames(40);
    ASSERT_TRUE(board->IsRising());
    board->GetSceneObject().SetActive(false);
    EXPECT_FALSE(board->IsRising());
    engine::Transform& row = board->userInfo->GetSceneObject().GetTransform();
    EXPECT_EQ(row.Parent(), board->content.Get());
    EXPECT_EQ(row.GetSiblingIndex(), board->selectedFakeUser->GetSceneObject().GetTransform().GetSiblingIndex() + 1);
    EXPECT_FLOAT_EQ(row.LocalScale().y, 1.0f);
    EXPECT_TRUE(scroll->vertical);
    // Shown again, nothing is left to play; the next update rises from the landed place.
    board->GetSceneObject().SetActive(true);
    Frames(200);
    EXPECT_EQ(row.Parent(), board->content.Get());
    board->UpdateBoard(11);
    EXPECT_EQ(row.GetSiblingIndex(), 1) << "back at its place before the rise";
    Rise();
    ExpectRanksRunDownTheList(*this, *board, ShownTopDown());
}

TEST_F(BoardRiseOnce, AnUpdateMidRiseLandsTheFirstBeforeDrawingTheNext) {
    board->UpdateBoard(10);
    PublishLeaderboardAnimation();
    Frames(40);
    board->UpdateBoard(11);
    EXPECT_FALSE(board->IsRising());
    EXPECT_EQ(board->userInfo->GetSceneObject().GetTransform().Parent(), board->content.Get());
    Rise();
    ExpectRanksRunDownTheList(*this, *board, ShownTopDown());
}

TEST_F(BoardRiseOnce, DestroyedMidRiseNothingIsLeftBehind) {
    board->UpdateBoard(10);
    PublishLeaderboardAnimation();
    Frames(40);
    engine::Destroy(&card->GetTransform().Root()->GetSceneObject());
    Frames(200);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
}

TEST_F(BoardRiseOnce, ABoardBuiltAgainStartsOver) {
    board->UpdateBoard(10);
    board->CreateBoard(11, 50);
    Frames(2);
    EXPECT_EQ(board->content->ChildCount(), 50);
    EXPECT_FALSE(board->canPlayAnimation);
    EXPECT_EQ(board->userInfo->GetSceneObject().GetTransform().GetSiblingIndex(), 1);
}

TEST_F(BoardTest, OpeningTheGameAgainLeavesThePlayersRankWhereItWas) {
    // Each start builds the board anew from the stored rank; only a completed level moves it.
    game->SetLeaderboardOrderNumber(1200);
    for (int start = 0; start < 3; ++start) {
        board->CreateBoard(9, 50);
        Frames(2);
        ASSERT_TRUE(board->userInfo);
        EXPECT_EQ(board->userInfo->order, 1200) << "start " << start;
        EXPECT_EQ(game->LeaderboardOrderNumber(), 1200) << "start " << start;
    }
}

TEST_F(BoardTest, ABoardBuiltWhileHiddenOpensAtThePlayersRow) {
    board->GetSceneObject().SetActive(false);
    game->SetLeaderboardOrderNumber(1200);
    board->CreateBoard(4, 50);
    board->UpdateBoard(5);  // and a level completed before the menu is shown
    board->GetSceneObject().SetActive(true);
    Layout::RebuildNow(*board->content->GetSceneObject().GetUiTransform());
    scroll->SetVerticalNormalizedPosition(1.0f);  // as the player left it, at the top
    Frames(3);
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
    EXPECT_TRUE(viewport->GetUiTransform()->WorldRect().Contains(
        board->userInfo->GetSceneObject().GetUiTransform()->WorldRect().Center()));
    EXPECT_TRUE(board->canPlayAnimation) << "the rise waits for the screen to be selected";
    Rise();
    ExpectRanksRunDownTheList(*this, *board, ShownTopDown());
}

TEST_F(BoardTest, ABoardTooSmallForThePlayerOrAnUpdateWithoutBoardIsRefused) {
    board->UpdateBoard(3);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no board to update"));
    board->CreateBoard(3, 1);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "at least two"));
    EXPECT_EQ(board->content->ChildCount(), 0);
}

// ---- Rows ------------------------------------------------------------------------------------------

TEST_F(BoardTest, AReusedRowShowsItsNewRankAndMark) {
    engine::SceneObject* object = engine::Instantiate(leaderboard_test::RowTemplate("Row"), board->content.Get());
    LeaderboardUser& row = *object->GetComponent<LeaderboardUser>();
    row.SetUser(12, 5, "flag_a", "Pebbleton");
    EXPECT_EQ(row.textOrder->text, "5");
    EXPECT_FALSE(row.topMark->GetSceneObject().ActiveSelf());
    row.SetUser(12, 2);
    EXPECT_EQ(row.textOrder->text, "2");
    EXPECT_EQ(row.textName->text, "Pebbleton");
    EXPECT_EQ(row.textLevel->text, "12");
    EXPECT_TRUE(row.topMark->GetSceneObject().ActiveSelf());
    EXPECT_EQ(row.topMark->GetColor(), row.topMarkColors[1]);
    row.SetUser(12, 0);
    EXPECT_FALSE(object->ActiveSelf()) << "a rank below 1 is not on the board";
    row.SetUser(12, 4);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_FALSE(row.topMark->GetSceneObject().ActiveSelf());
}

TEST_F(BoardTest, GeneratedPlayersAreNamedFromTheNamesFile) {
    board->CreateBoard(0, 50);
    const LeaderboardNames shipped =
        LeaderboardNames::Parse(engine->Resources().LoadText(LeaderboardNames::kResource).value_or(std::string()));
    ASSERT_FALSE(board->names.empty());
    EXPECT_EQ(board->names, shipped.names);
    for (const auto& row : board->fakeUsers) {
        if (row) {
            EXPECT_NE(std::find(shipped.names.begin(), shipped.names.end(), row->name), shipped.names.end());
        }
    }
}

TEST_F(BoardTest, WithoutANamesFileTheOthersHaveTheFallbackName) {
    board->txtFileNames = "leaderboard/absent.txt";
    board->CreateBoard(0, 50);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Cannot read leaderboard/absent.txt"));
    EXPECT_EQ(board->fakeUsers[0]->name, LeaderboardController::kFallbackName);
}

}  // namespace
