#include <gtest/gtest.h>

#include <string>

#include "flow/spinner/SpinnerEvents.h"
#include "flow/spinner/SpinnerManager.h"
#include "flow/wallet/WalletTestScene.h"

using engine::LogLevel;
using Veltrasko::ElapsedTimeManager;
using Veltrasko::ElapsedTimeModel;
using Veltrasko::SpinnerManager;
using Veltrasko::SpinnerPrizeModel;
using wallet_test::At;
using namespace std::chrono_literals;

namespace {

// The home button as the manager sees it, recording what it was told.
class RecordingButton : public Veltrasko::ISpinnerButton {
public:
    void SetAsReady() override {
        ready = true;
        ++readyCalls;
    }
    void ResetReady() override {
        ready = false;
        ++resets;
    }
    void SetTimeRemaining(const std::string& value) override { text = value; }
    bool ready = false;
    int readyCalls = 0;
    int resets = 0;
    std::string text;
};

std::string SpinnerTimerSave(const char* date, int total, bool completed) {
    return std::string(R"({"elapsedTime_manager":{"time_spinner":{"typeName":"","minuteOffset":10,)"
                       R"("registeredDateTime":")") +
           date + R"(","totalElapsedTime":)" + std::to_string(total) + R"(,"remainingTime":0,"timeCompleted":)" +
           (completed ? "true" : "false") + "}}}";
}

class SpinnerManagerTest : public wallet_test::WalletTest {
protected:
    void BuildSpinner(bool withButton = true) {
        BuildManagers();
        engine::SceneObject* object = engine::SceneObject::Create("Spinner");
        object->SetActive(false);
        button = &object->AddComponent<RecordingButton>();
        spinner = &object->AddComponent<SpinnerManager>();
        spinner->loadPrizeTable = false;
        spinner->prizeModels = {{SpinnerPrizeModel::PrizeType::money, "spinner_coin", 50, 0, 1.0f},
                                {SpinnerPrizeModel::PrizeType::diamond, "spinner_diamond", 2, 180, 1.0f}};
        if (withButton) spinner->mainMenuButton = button;
        object->SetActive(true);
    }
    // The game closed (its save written as the save manager goes) and opened again `later`.
    void Restart(std::chrono::seconds later) {
        engine.reset();
        clock->Advance(later);
        EngineTest::SetUp();
        BuildSpinner();
    }
    const ElapsedTimeModel& Timer() { return *timers->GetModel("spinner"); }

    RecordingButton* button = nullptr;
    SpinnerManager* spinner = nullptr;
};

TEST_F(SpinnerManagerTest, ARunningTimerShowsItsTimeLeftAsHoursMinutesSeconds) {
    BuildSpinner();
    Frames(2);
    EXPECT_FALSE(button->ready);
    EXPECT_EQ(button->text, "00:10:00");
    Frames(75, 1.0);
    EXPECT_EQ(Timer().remainingTime, 600 - 75);
    EXPECT_EQ(button->text, "00:08:45");
}

TEST_F(SpinnerManagerTest, ACompletedTimerMakesTheButtonReadyAndUsingTheFreeSpinRestartsIt) {
    WriteSave(SpinnerTimerSave("2027-01-01T11:00:00Z", 600, true));
    BuildSpinner();
    Frames(2);
    EXPECT_TRUE(button->ready);
    EXPECT_TRUE(spinner->FreeReady());

    spinner->FreeUsed();
    EXPECT_FALSE(button->ready);
    EXPECT_EQ(button->resets, 1);
    EXPECT_FALSE(spinner->FreeReady());
    EXPECT_EQ(Timer().remainingTime, 600);
    Frame();
    EXPECT_EQ(button->text, "00:10:00");
}

TEST_F(SpinnerManagerTest, TheTimerRunningOutMakesTheButtonReady) {
    WriteSave(SpinnerTimerSave("2027-01-01T12:00:00Z", 597, false));
    BuildSpinner();
    Frames(2);
    EXPECT_FALSE(button->ready);
    Frames(4, 1.0);
    EXPECT_EQ(Count("ELAPSED_TIME_COMPLETED spinner"), 1);
    EXPECT_TRUE(button->ready);
    EXPECT_TRUE(spinner->FreeReady());
}

TEST_F(SpinnerManagerTest, TheFreeSpinWaitsItsPeriodAcrossARestart) {
    WriteSave(SpinnerTimerSave("2027-01-01T11:00:00Z", 600, true));
    BuildSpinner();
    Frames(2);
    ASSERT_TRUE(spinner->FreeReady());
    spinner->FreeUsed();
    Frames(2);

    Restart(4min);
    Frames(2);
    EXPECT_FALSE(spinner->FreeReady()) << "used four minutes ago";
    EXPECT_FALSE(button->ready);
    EXPECT_EQ(button->text, "00:06:00");

    Restart(7min);
    Frames(2);
    EXPECT_TRUE(spinner->FreeReady()) << "eleven minutes after it was used";
    EXPECT_TRUE(button->ready);
}

TEST_F(SpinnerManagerTest, WithoutTheHomeButtonTheErrorIsLogged) {
    BuildSpinner(false);
    Frames(2);
    EXPECT_TRUE(Logged(LogLevel::Error, "[SpinnerManager] Assign MainMenu Spinner button!"));
    EXPECT_TRUE(button->text.empty());
}

TEST_F(SpinnerManagerTest, AnAcceptedCoinPrizeIsPaidAndFliesToTheTopBar) {
    WriteSave(R"({"game_manager":{"num_coins2":30,"num_heart":5}})");
    BuildSpinner();
    Frame();
    Veltrasko::PublishMoneyPurchases(50);
    EXPECT_EQ(coins->GetCoinCount(), 80);
    EXPECT_EQ(game->NumCoins2(), 80);
    EXPECT_GT(coins->CoinsInFlight(), 0) << "coins fly to the top bar";
    EXPECT_EQ(coins->fakeCoinCounter + coins->CoinsInFlight(), 80) << "the shown value catches up as they land";
    Frames(180);
    EXPECT_EQ(coins->fakeCoinCounter, 80);
    EXPECT_EQ(coinText->text, "80");
}

TEST_F(SpinnerManagerTest, AcceptedDiamondsAreKeptUnderTheirOwnKeyAcrossARestart) {
    BuildSpinner();
    Frame();
    Veltrasko::PublishDiamondPurchases(3);
    Veltrasko::PublishDiamondPurchases(2);
    EXPECT_EQ(game->NumDiamonds(), 5);
    EXPECT_EQ(coins->GetCoinCount(), 0) << "diamonds are not coins";

    Restart(1min);
    EXPECT_NE(SaveText().find(R"("user_rated":false,"num_diamonds":5})"), std::string::npos) << SaveText();
    EXPECT_EQ(game->NumDiamonds(), 5);
}

}  // namespace
