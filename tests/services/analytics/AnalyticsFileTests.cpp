#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/SceneObject.h"
#include "services/analytics/AnalyticsFile.h"
#include "services/analytics/KestruneParams.h"
#include "services/analytics/KestruneSdk.h"
#include "services/analytics/ProgressionAnalyticsSdk.h"
#include "services/analytics/VtrAnalyticsManager.h"
#include "support/AnalyticsLines.h"
#include "support/EngineTest.h"

namespace {

using testing_support::AnalyticsLines;
using Veltrasko::AnalyticsFile;
using Veltrasko::KestruneParams;
using Veltrasko::KestruneSdk;
using Veltrasko::ProgressionAnalyticsSdk;

class AnalyticsFileTest : public testing_support::EngineTest {
protected:
    std::filesystem::path File() const { return dataDir / "analytics.jsonl"; }
    std::size_t Errors() { return Log().Count(engine::LogLevel::Error); }
};

TEST_F(AnalyticsFileTest, TheFileIsTheDataFoldersAnalyticsJsonl) { EXPECT_EQ(AnalyticsFile::Path(), File()); }

TEST_F(AnalyticsFileTest, ALineNamesSdkCallArgsAndTimeInThatOrder) {
    using namespace std::chrono;
    // 2027-01-01 21:03:20.123 UTC
    const system_clock::time_point time = system_clock::time_point(seconds(1798837400)) + milliseconds(123);
    EXPECT_EQ(
        AnalyticsFile::Line("Kestrune", "Event",
                            nlohmann::ordered_json::array({"challenge", 2, KestruneParams::New().ToJson()}), time),
        R"({"sdk":"Kestrune","call":"Event","args":["challenge",2,{}],"time":"2027-01-01T21:03:20.123Z"})");
}

TEST_F(AnalyticsFileTest, EachCallIsInTheFileAsSoonAsItReturns) {
    ProgressionAnalyticsSdk::Initialize();
    EXPECT_EQ(AnalyticsLines::Calls(File()), std::vector<std::string>{"GameAnalytics Initialize []"});
    KestruneSdk::LevelStarted(4);
    EXPECT_EQ(AnalyticsLines::Calls(File()),
              (std::vector<std::string>{"GameAnalytics Initialize []", "Kestrune LevelStarted [4,{}]"}));
}

// Two threads reporting at once: every line whole, each thread's lines in its own order.
TEST_F(AnalyticsFileTest, TwoThreadsReportingTogetherLeaveWholeLines) {
    constexpr int kEach = 300;
    std::thread events([] {
        for (int i = 0; i < kEach; ++i) KestruneSdk::Event("from_events", i, KestruneParams::New().Set("n", i));
    });
    std::thread progressions([] {
        for (int i = 0; i < kEach; ++i) {
            ProgressionAnalyticsSdk::NewProgressionEvent(ProgressionAnalyticsSdk::Status::Start, std::to_string(i));
        }
    });
    events.join();
    progressions.join();

    const auto lines = AnalyticsLines::Read(File());
    ASSERT_EQ(lines.size(), 2u * kEach);
    int nextEvent = 0;
    int nextProgression = 0;
    for (const auto& line : lines) {
        ASSERT_TRUE(line.is_object()) << line.dump();
        if (line["sdk"] == "Kestrune") {
            EXPECT_EQ(line["args"], nlohmann::ordered_json::parse(R"(["from_events",)" + std::to_string(nextEvent) +
                                                                  R"(,{"n":)" + std::to_string(nextEvent) + "}]"));
            ++nextEvent;
        } else {
            EXPECT_EQ(line["args"][1], std::to_string(nextProgression));
            ++nextProgression;
        }
    }
    EXPECT_EQ(nextEvent, kEach);
    EXPECT_EQ(nextProgression, kEach);
}

// A file that cannot be written costs the reports, not the game, and says so once.
TEST_F(AnalyticsFileTest, AWriteFailureIsLoggedOnceUntilAWriteSucceedsAgain) {
    auto& manager = engine::SceneObject::Create("Analytics")->AddComponent<Veltrasko::VtrAnalyticsManager>();
    std::filesystem::create_directory(File());  // a folder in the way
    const std::size_t before = Errors();
    manager.sendLevelStartEvent(1);
    manager.sendLevelEndEvent(1);
    manager.sendEvent("challenge", 1, "started", "NULL");
    EXPECT_EQ(Errors(), before + 1) << "five failed appends, one error";
    EXPECT_TRUE(Logged(engine::LogLevel::Error, File().string()));
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "<color=aqua>Vtr Send LevelEnd Event: 1</color>"))
        << "the reports still reach the log";

    std::filesystem::remove(File());
    manager.sendLevelFailedEvent(2);
    EXPECT_EQ(AnalyticsLines::Calls(File()),
              (std::vector<std::string>{R"(GameAnalytics NewProgressionEvent ["Fail","2"])",
                                        R"(Kestrune LevelFailed [2,{}])"}));
    EXPECT_EQ(Errors(), before + 1);

    // Failing again after a success is news again.
    std::filesystem::remove(File());
    std::filesystem::create_directory(File());
    manager.sendLevelFailedEvent(3);
    EXPECT_EQ(Errors(), before + 2);
}

// ---- The publisher SDK's parameter set ----------------------------------------------------------

TEST(KestruneParamsTest, KeepsTextIntegersAndDoublesInOrderAndANameOnce) {
    KestruneParams params = KestruneParams::New().Set("b", "NULL").Set("a", 3).Set("c", 0.5).Set("b", 7);
    EXPECT_EQ(params.Count(), 3u);
    EXPECT_EQ(params.ToJson().dump(), R"({"b":7,"a":3,"c":0.5})");
    ASSERT_NE(params.Find("b"), nullptr);
    EXPECT_EQ(std::get<int>(*params.Find("b")), 7) << "the later value replaces the earlier";
    EXPECT_EQ(params.Find("d"), nullptr);
    EXPECT_EQ(KestruneParams::New().Set("whole", 2.0).ToJson().dump(), R"({"whole":2.0})")
        << "a double stays a number with a fraction";
    EXPECT_EQ(KestruneParams::New().ToJson().dump(), "{}");
}

}  // namespace
