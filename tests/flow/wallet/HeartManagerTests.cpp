#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "WalletTestScene.h"

using engine::LogLevel;
using Veltrasko::ElapsedTimeModel;
using Veltrasko::HeartManager;
using wallet_test::At;
using wallet_test::WalletTest;
using namespace std::chrono_literals;

namespace {

std::string SaveWithHearts(int hearts, const std::string& heartTimer) {
    return R"({"game_manager":{"num_coins2":0,"num_heart":)" + std::to_string(hearts) +
           R"(},"elapsedTime_manager":{"time_heart":)" + heartTimer + "}}";
}
// The heart timer saved at noon with `elapsed` seconds counted.
std::string RunningSince(int elapsed) {
    return R"({"typeName":"","minuteOffset":10,"registeredDateTime":"2027-01-01T12:00:00Z","totalElapsedTime":)" +
           std::to_string(elapsed) + R"(,"remainingTime":0,"timeCompleted":false})";
}

struct OfflineHeartsCase {
    const char* name;
    int hearts;
    std::chrono::minutes away;
    int heartsAfter;
    bool countdownShown;
    int remaining;  // the heart timer's seconds left afterwards
};

void PrintTo(const OfflineHeartsCase& c, std::ostream* out) { *out << c.name; }

class OfflineHearts : public WalletTest, public testing::WithParamInterface<OfflineHeartsCase> {};

TEST_P(OfflineHearts, TheTimeAwayRefillsOneHeartPerCatchUpUpToTheMaximum) {
    const OfflineHeartsCase& c = GetParam();
    WriteSave(SaveWithHearts(c.hearts, RunningSince(0)));
    clock->Set(At("2027-01-01T12:00:00Z") + c.away);
    BuildManagers();
    Frames(5);
    EXPECT_EQ(hearts->GetHeartCount(), c.heartsAfter);
    EXPECT_EQ(game->NumHeart(), c.heartsAfter);
    EXPECT_EQ(heartText->text, std::to_string(c.heartsAfter));
    EXPECT_EQ(hearts->IsTimeRemainingShown(), c.countdownShown);
    EXPECT_EQ(timers->GetModel("heart")->remainingTime, c.remaining);
    Frames(15);  // the countdown bar has slid
    EXPECT_FLOAT_EQ(countdownBar->GetUiTransform()->AnchoredPosition().y,
                    c.countdownShown ? HeartManager::kCountdownShownY : HeartManager::kCountdownHiddenY);
}

INSTANTIATE_TEST_SUITE_P(
    HeartManager, OfflineHearts,
    testing::Values(
        // 25 minutes at 4 of 5: the catch-up completes the timer once, one heart, now full.
        OfflineHeartsCase{"four_of_five_25_minutes", 4, 25min, 5, false, 0},
        // Hours away at 2 of 5: one period counts, one heart, and the next heart's timer starts afresh.
        OfflineHeartsCase{"two_of_five_3_hours", 2, 180min, 3, true, 600},
        OfflineHeartsCase{"none_3_hours", 0, 180min, 1, true, 600},
        OfflineHeartsCase{"full_3_hours", 5, 180min, 5, false, 0},
        OfflineHeartsCase{"two_of_five_4_minutes", 2, 4min, 2, true, 360}),
    [](const testing::TestParamInfo<OfflineHeartsCase>& info) { return std::string(info.param.name); });

TEST_F(WalletTest, AHeartTimerSavedCompletedWhileHeartsAreShortStillRefills) {
    WriteSave(SaveWithHearts(
        3, R"({"typeName":"","minuteOffset":10,"registeredDateTime":"2027-01-01T12:00:00Z","totalElapsedTime":600,)"
           R"("remainingTime":0,"timeCompleted":true})"));
    BuildManagers();
    Frames(3);
    EXPECT_EQ(hearts->GetHeartCount(), 4);
    const ElapsedTimeModel* timer = timers->GetModel("heart");
    EXPECT_FALSE(timer->timeCompleted) << "the next heart's timer runs";
    EXPECT_EQ(timer->remainingTime, 600);
    EXPECT_TRUE(hearts->IsTimeRemainingShown());
}

TEST_F(WalletTest, ComingBackFromTheBackgroundRefillsTheHeartsThatCameDue) {
    WriteSave(SaveWithHearts(3, RunningSince(0)));
    BuildManagers();
    Frames(3);
    ASSERT_EQ(hearts->GetHeartCount(), 3);

    engine->SetApplicationPaused(true);
    clock->Advance(11min);
    engine->SetApplicationPaused(false);
    Frames(2);
    EXPECT_EQ(hearts->GetHeartCount(), 4);
    EXPECT_EQ(timers->GetModel("heart")->remainingTime, 600);

    engine->SetApplicationPaused(true);
    clock->Advance(5h);
    engine->SetApplicationPaused(false);
    Frames(2);
    EXPECT_EQ(hearts->GetHeartCount(), 5);
    EXPECT_FALSE(hearts->IsTimeRemainingShown());
}

TEST_F(WalletTest, SpendingFromAFullBalanceStartsTheCountdownAndSpendingAgainDoesNotRestartIt) {
    BuildManagers();  // fresh: 5 of 5
    Frames(3);
    ASSERT_TRUE(timers->GetModel("heart")->timeCompleted);
    EXPECT_FALSE(hearts->IsTimeRemainingShown());

    hearts->AddHeart(-1);
    Frames(4, 0.25);
    EXPECT_EQ(hearts->GetHeartCount(), 4);
    EXPECT_EQ(game->NumHeart(), 4);
    EXPECT_TRUE(hearts->IsTimeRemainingShown());
    EXPECT_EQ(timers->GetModel("heart")->remainingTime, 599);
    EXPECT_EQ(countdownText->text, "09:59");
    EXPECT_FLOAT_EQ(countdownBar->GetUiTransform()->AnchoredPosition().y, HeartManager::kCountdownShownY);

    hearts->AddHeart(-1);
    Frame();
    EXPECT_EQ(timers->GetModel("heart")->remainingTime, 599);
}

TEST_F(WalletTest, HeartsNeverGoBelowZero) {
    BuildManagers();
    hearts->AddHeart(-8);
    EXPECT_EQ(hearts->GetHeartCount(), 0);
    EXPECT_EQ(game->NumHeart(), 0);
    EXPECT_TRUE(Logged(LogLevel::Warning, "[HeartManager] Cannot spend 8 hearts of 5"));
}

TEST_F(WalletTest, TheTimerRefillsInPlayUntilFull) {
    WriteSave(SaveWithHearts(3, RunningSince(0)));
    BuildManagers();
    Frames(3);
    for (int second = 0; second < 20 * 60 + 5; ++second) Frames(4, 0.25);
    EXPECT_EQ(hearts->GetHeartCount(), 5);
    EXPECT_EQ(hearts->fakeHeartCounter, 5);
    EXPECT_EQ(Count("ELAPSED_TIME_COMPLETED heart"), 2);
    EXPECT_FALSE(hearts->IsTimeRemainingShown());
}

}  // namespace
