#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "WalletTestScene.h"

using engine::LogLevel;
using Veltrasko::ElapsedTimeManager;
using Veltrasko::ElapsedTimeModel;
using Veltrasko::SavedDateTime;
using wallet_test::At;
using wallet_test::WalletTest;
using namespace std::chrono_literals;

namespace {

// ---- The saved moment's text ------------------------------------------------------------------

TEST(SavedDateTimeText, NewSavesAreIsoInUtcAndReadBack) {
    EXPECT_EQ(SavedDateTime::Format(At("2027-01-01T16:43:42Z")), "2027-01-01T16:43:42Z");
    EXPECT_EQ(SavedDateTime::Format(At("2024-02-29T00:00:05Z")), "2024-02-29T00:00:05Z");
    const auto moment = At("2026-12-31T23:42:07Z");
    EXPECT_EQ(SavedDateTime::Parse(SavedDateTime::Format(moment)), moment);
}

TEST(SavedDateTimeText, OlderGeneralTextsAreReadAsUtcAndNonsenseIsNoDate) {
    struct Case {
        const char* text;
        std::optional<const char*> iso;  // nullopt: no date
    };
    const Case cases[] = {
        {"12/31/2026 11:42:07 PM", "2026-12-31T23:42:07Z"},
        {"1/2/2027 9:05:00 AM", "2027-01-02T09:05:00Z"},
        {"1/2/2027 12:05:00 AM", "2027-01-02T00:05:00Z"},
        {"1/2/2027 12:05:00 PM", "2027-01-02T12:05:00Z"},
        {"31.12.2026 23:42:07", "2026-12-31T23:42:07Z"},
        {"2.1.2027 09:05:00", "2027-01-02T09:05:00Z"},
        {"2027-01-02 09:05:00", "2027-01-02T09:05:00Z"},
        {"2027-01-02T09:05:00.250Z", "2027-01-02T09:05:00Z"},
        {"2027-01-02T11:05:00+02:00", "2027-01-02T09:05:00Z"},
        {"Null", std::nullopt},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
        {"13/01/2026 1:00:00 PM", std::nullopt},  // no 13th month
        {"2/30/2026 1:00:00 PM", std::nullopt},   // no 30 February
        {"1/2/2027 0:30:00 AM", std::nullopt},    // the 12-hour clock has no 0
        {"1/2/2027 13:30:00", std::nullopt},      // month first needs AM or PM
        {"31.12.2026 24:00:00", std::nullopt},
        {"31.12.2026 11:42:07 PM", std::nullopt},  // day first is the 24-hour form
        {"2027-01-02T09:05:00Zjunk", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = SavedDateTime::Parse(c.text);
        if (c.iso) {
            ASSERT_TRUE(parsed) << c.text;
            EXPECT_EQ(SavedDateTime::Format(*parsed), *c.iso) << c.text;
        } else {
            EXPECT_FALSE(parsed) << c.text << " read as " << SavedDateTime::Format(*parsed);
        }
    }
}

TEST(ElapsedTimeFormatting, MinutesSecondsAndHours) {
    EXPECT_EQ(ElapsedTimeManager::SecondToMinute(61) + ":" + ElapsedTimeManager::SecondToSecond(61), "01:01");
    EXPECT_EQ(ElapsedTimeManager::SecondToHrsMinSec(3725), "01:02:05");
    EXPECT_EQ(ElapsedTimeManager::SecondToHrsMinSec(0), "00:00:00");
}

// ---- Loading and catching up ------------------------------------------------------------------

TEST_F(WalletTest, TheFixtureTimersLoadFromTheOldGeneralDateAndCatchUpAtTheFirstFrame) {
    WriteSave(FixtureText());
    clock->Set(At("2026-12-31T23:45:07Z"));  // three minutes after the save
    BuildManagers();
    const ElapsedTimeModel* heart = timers->GetModel("heart");
    const ElapsedTimeModel* spinner = timers->GetModel("spinner");
    ASSERT_TRUE(heart && spinner);
    EXPECT_EQ(heart->registeredDateTime, "12/31/2026 11:42:07 PM");
    EXPECT_EQ(heart->totalElapsedTime, 312);
    EXPECT_FALSE(heart->timeCompleted);
    EXPECT_TRUE(spinner->timeCompleted);
    EXPECT_FALSE(timers->countdown);

    Frame();

    EXPECT_TRUE(Logged(LogLevel::Info, "[ElapsedTimeManager] SelectedTime Registered: 12/31/2026 11:42:07 PM"));
    EXPECT_EQ(heart->totalElapsedTime, 312 + 180);
    EXPECT_EQ(heart->remainingTime, 600 - 492);
    EXPECT_FALSE(heart->timeCompleted);
    EXPECT_EQ(spinner->totalElapsedTime, 600);
    EXPECT_EQ(Count("ELAPSED_TIME_COMPLETED spinner"), 0) << "a timer saved as completed is not announced again";
    Frames(2);
    EXPECT_TRUE(timers->countdown);
    EXPECT_EQ(countdownText->text, "01:48");
}

TEST_F(WalletTest, ADayFirstDateReadsTheSame) {
    WriteSave(
        R"({"elapsedTime_manager":{"time_spinner":{"typeName":"","minuteOffset":10,)"
        R"("registeredDateTime":"31.12.2026 23:42:07","totalElapsedTime":0,"remainingTime":0,"timeCompleted":false}}})");
    clock->Set(At("2026-12-31T23:45:07Z"));
    BuildManagers();
    Frame();
    EXPECT_EQ(timers->GetModel("spinner")->totalElapsedTime, 180);
}

struct OfflineCase {
    const char* name;
    const char* saved;  // registeredDateTime
    const char* now;
    int total;            // totalElapsedTime after the catch-up
    int completions;      // ELAPSED_TIME_COMPLETED spinner
    const char* warning;  // "" for none
};

void PrintTo(const OfflineCase& c, std::ostream* out) { *out << c.name; }

class OfflineTime : public WalletTest, public testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineTime, CountsWallClockSecondsOncePerPeriodAtMost) {
    const OfflineCase& c = GetParam();
    WriteSave(std::string(
                  R"({"elapsedTime_manager":{"time_spinner":{"typeName":"","minuteOffset":10,"registeredDateTime":")") +
              c.saved + R"(","totalElapsedTime":100,"remainingTime":0,"timeCompleted":false}}})");
    clock->Set(At(c.now));
    BuildManagers();
    Frame();
    EXPECT_EQ(timers->GetModel("spinner")->totalElapsedTime, c.total);
    EXPECT_EQ(Count("ELAPSED_TIME_COMPLETED spinner"), c.completions);
    if (*c.warning) {
        EXPECT_TRUE(Logged(LogLevel::Warning, c.warning));
    } else {
        EXPECT_FALSE(Logged(LogLevel::Warning, "[ElapsedTimeManager]"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    ElapsedTimeManager, OfflineTime,
    testing::Values(OfflineCase{"a_minute", "2027-01-01T12:00:00Z", "2027-01-01T12:01:00Z", 160, 0, ""},
                    OfflineCase{"past_the_period", "2027-01-01T12:00:00Z", "2027-01-01T15:00:00Z", 600, 1, ""},
                    OfflineCase{"clock_set_back", "2027-01-01T12:00:00Z", "2026-06-01T12:00:00Z", 100, 0, ""},
                    OfflineCase{"far_future", "2027-01-01T12:00:00Z", "9999-12-31T23:59:59Z", 600, 1, ""},
                    OfflineCase{"no_date", "Null", "2027-01-01T15:00:00Z", 100, 0, ""},
                    OfflineCase{"unreadable_date", "sometime", "2027-01-01T15:00:00Z", 100, 0,
                                "[ElapsedTimeManager] Cannot read the saved time \"sometime\" of timer \"spinner\""}),
    [](const testing::TestParamInfo<OfflineCase>& info) { return std::string(info.param.name); });

struct DamagedTimerCase {
    const char* name;
    const char* record;
    int total;
    bool completed;
    const char* warning;
};

void PrintTo(const DamagedTimerCase& c, std::ostream* out) { *out << c.name; }

class DamagedTimer : public WalletTest, public testing::WithParamInterface<DamagedTimerCase> {};

TEST_P(DamagedTimer, ReadsAsMissingWithALogLine) {
    const DamagedTimerCase& c = GetParam();
    WriteSave(std::string(R"({"elapsedTime_manager":{"time_spinner":)") + c.record + "}}");
    BuildManagers();
    Frame();
    const ElapsedTimeModel* spinner = timers->GetModel("spinner");
    EXPECT_EQ(spinner->totalElapsedTime, c.total);
    EXPECT_EQ(spinner->timeCompleted, c.completed);
    EXPECT_TRUE(Logged(LogLevel::Warning, c.warning));
}

INSTANTIATE_TEST_SUITE_P(
    ElapsedTimeManager, DamagedTimer,
    testing::Values(DamagedTimerCase{"negative_time", R"({"registeredDateTime":"Null","totalElapsedTime":-50})", 0,
                                     false, "\"time_spinner\" has a damaged \"totalElapsedTime\""},
                    DamagedTimerCase{"time_as_text", R"({"registeredDateTime":"Null","totalElapsedTime":"50"})", 0,
                                     false, "\"time_spinner\" has a damaged \"totalElapsedTime\""},
                    DamagedTimerCase{"flag_as_text",
                                     R"({"registeredDateTime":"Null","totalElapsedTime":50,"timeCompleted":"yes"})", 50,
                                     false, "\"time_spinner\" has a damaged \"timeCompleted\""},
                    DamagedTimerCase{"date_as_number", R"({"registeredDateTime":20270101,"totalElapsedTime":50})", 50,
                                     false, "\"time_spinner\" has a damaged \"registeredDateTime\""},
                    DamagedTimerCase{"no_record", "42", 0, false, "\"time_spinner\" is no timer record"}),
    [](const testing::TestParamInfo<DamagedTimerCase>& info) { return std::string(info.param.name); });

TEST_F(WalletTest, ASavedTimeBeyondThePeriodIsClampedToIt) {
    WriteSave(R"({"elapsedTime_manager":{"time_spinner":{"registeredDateTime":"Null","totalElapsedTime":99999}}})");
    BuildManagers();
    Frame();
    const ElapsedTimeModel* spinner = timers->GetModel("spinner");
    EXPECT_EQ(spinner->totalElapsedTime, 600);
    EXPECT_TRUE(spinner->timeCompleted);
    EXPECT_EQ(Count("ELAPSED_TIME_COMPLETED spinner"), 1);
}

// ---- Ticking, the background and saving ---------------------------------------------------------

TEST_F(WalletTest, TimersTickOneSecondPerSecondAndALongFrameCountsOneSecondOnly) {
    BuildManagers();  // fresh: the spinner runs from zero
    Frames(8, 0.25);
    EXPECT_EQ(timers->GetModel("spinner")->totalElapsedTime, 2);
    Frame(5.0);
    EXPECT_EQ(timers->GetModel("spinner")->totalElapsedTime, 3);
    EXPECT_EQ(timers->GetModel("spinner")->remainingTime, 597);
}

TEST_F(WalletTest, ComingBackFromTheBackgroundAddsTheWallClockTimeAway) {
    BuildManagers();
    Frames(4, 0.25);
    ASSERT_EQ(timers->GetModel("spinner")->totalElapsedTime, 1);

    engine->SetApplicationPaused(true);
    Frames(20, 0.25);  // frames while away count nothing: the wall clock does
    clock->Advance(4min);
    engine->SetApplicationPaused(false);
    EXPECT_EQ(timers->GetModel("spinner")->totalElapsedTime, 241);
    EXPECT_EQ(timers->GetModel("spinner")->remainingTime, 359);

    engine->SetApplicationPaused(true);
    clock->Advance(3h);
    engine->SetApplicationPaused(false);
    EXPECT_EQ(timers->GetModel("spinner")->totalElapsedTime, 600);
    EXPECT_TRUE(timers->GetModel("spinner")->timeCompleted);
    EXPECT_EQ(Count("ELAPSED_TIME_COMPLETED spinner"), 1);
}

TEST_F(WalletTest, ASaveWritesEachTimerWithTheSaveMomentInIsoUtc) {
    BuildManagers();  // fresh, hearts full: the heart timer rests completed
    Frames(12, 0.25);
    clock->Set(At("2027-01-01T12:34:56Z"));
    EXPECT_EQ(timers->Save().dump(),
              R"({"time_heart":{"typeName":"","minuteOffset":10,"registeredDateTime":"2027-01-01T12:34:56Z",)"
              R"("totalElapsedTime":600,"remainingTime":0,"timeCompleted":true},)"
              R"("time_spinner":{"typeName":"","minuteOffset":10,"registeredDateTime":"2027-01-01T12:34:56Z",)"
              R"("totalElapsedTime":3,"remainingTime":0,"timeCompleted":false}})");
    engine->SetApplicationPaused(true);
    EXPECT_NE(SaveText().find(R"(,"elapsedTime_manager":{"time_heart":{)"), std::string::npos) << SaveText();
}

TEST_F(WalletTest, ResetRestartsTheFullPeriod) {
    BuildManagers();
    Frames(8, 0.25);
    timers->ResetTime("spinner");
    const ElapsedTimeModel* spinner = timers->GetModel("spinner");
    EXPECT_EQ(spinner->totalElapsedTime, 0);
    EXPECT_EQ(spinner->remainingTime, 600);
    EXPECT_EQ(spinner->registeredDateTime, "Null");
    EXPECT_EQ(timers->GetModel("nothing"), nullptr);
}

}  // namespace
