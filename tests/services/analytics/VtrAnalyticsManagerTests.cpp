#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/services/ILog.h"
#include "flow/levels/ILevelReports.h"
#include "services/analytics/AnalyticsFile.h"
#include "services/analytics/VtrAnalyticsManager.h"
#include "support/AnalyticsLines.h"
#include "support/EngineTest.h"

namespace {

using testing_support::AnalyticsLines;
using Veltrasko::ILevelReports;
using Veltrasko::VtrAnalyticsManager;
using Calls = std::vector<std::string>;

const std::regex kUtcTime("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}Z");

class VtrAnalyticsManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        manager = &engine::SceneObject::Create("Analytics")->AddComponent<VtrAnalyticsManager>();
    }
    std::filesystem::path File() const { return dataDir / "analytics.jsonl"; }
    Calls FileCalls() const { return AnalyticsLines::Calls(File()); }
    // The manager's own lines in the engine log, in order.
    std::vector<std::string> ReportLines() {
        std::vector<std::string> lines;
        for (const engine::LogEntry& entry : Log().Entries()) {
            if (entry.message.rfind("<color=aqua>Vtr Send ", 0) == 0) lines.push_back(entry.message);
        }
        return lines;
    }

    VtrAnalyticsManager* manager = nullptr;
};

// ---- Every operation: its log line, then its SDK calls in order ------------------------------

struct ReportCase {
    const char* name;
    std::function<void(VtrAnalyticsManager&)> send;
    std::string logLine;
    Calls calls;
};

void PrintTo(const ReportCase& report, std::ostream* out) { *out << report.name; }

class VtrAnalyticsReportTest : public VtrAnalyticsManagerTest, public testing::WithParamInterface<ReportCase> {};

TEST_P(VtrAnalyticsReportTest, LogsItsLineFirstAndThenCallsTheSdksInOrder) {
    const ReportCase& report = GetParam();
    // Where the SDKs stood when the line reached the log: nothing may be sent before it.
    std::vector<std::size_t> linesWhenLogged;
    const engine::LogSubscription watch =
        engine->Log().Subscribe([&](engine::LogLevel, const std::string& message, const std::string&) {
            if (message.rfind("<color=aqua>", 0) == 0) linesWhenLogged.push_back(FileCalls().size());
        });

    report.send(*manager);
    engine->Log().Unsubscribe(watch);

    EXPECT_EQ(ReportLines(), std::vector<std::string>{report.logLine});
    EXPECT_EQ(linesWhenLogged, std::vector<std::size_t>{0u}) << "the log line comes before the SDK calls";
    EXPECT_EQ(FileCalls(), report.calls);
    for (const auto& line : AnalyticsLines::Read(File())) {
        ASSERT_TRUE(line.is_object()) << line.dump();
        EXPECT_EQ(line.dump().substr(0, 7), "{\"sdk\":") << "sdk, call, args, time in that order: " << line.dump();
        ASSERT_TRUE(line.contains("time") && line["time"].is_string()) << line.dump();
        EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), kUtcTime)) << line["time"];
    }
}

ILevelReports& Reports(VtrAnalyticsManager& manager) { return manager; }

INSTANTIATE_TEST_SUITE_P(
    Operations, VtrAnalyticsReportTest,
    testing::Values(
        // Completing level index 0 is reported as level 1, to both SDKs.
        ReportCase{"LevelEndOfTheFirstLevel",
                   [](VtrAnalyticsManager& m) { m.sendLevelEndEvent(1); },
                   "<color=aqua>Vtr Send LevelEnd Event: 1</color>",
                   {R"(GameAnalytics NewProgressionEvent ["Complete","1"])", R"(Kestrune LevelCompleted [1,{}])"}},
        ReportCase{"LevelStart",
                   [](VtrAnalyticsManager& m) { m.sendLevelStartEvent(12); },
                   "<color=aqua>Vtr Send LevelStart Event: 12</color>",
                   {R"(GameAnalytics NewProgressionEvent ["Start","12"])", R"(Kestrune LevelStarted [12,{}])"}},
        ReportCase{"LevelFail",
                   [](VtrAnalyticsManager& m) { m.sendLevelFailedEvent(3); },
                   "<color=aqua>Vtr Send LevelFail Event: 3</color>",
                   {R"(GameAnalytics NewProgressionEvent ["Fail","3"])", R"(Kestrune LevelFailed [3,{}])"}},
        // Nothing is checked: a number the caller got wrong goes out as it is.
        ReportCase{"NothingIsChecked",
                   [](VtrAnalyticsManager& m) { m.sendLevelStartEvent(-1); },
                   "<color=aqua>Vtr Send LevelStart Event: -1</color>",
                   {R"(GameAnalytics NewProgressionEvent ["Start","-1"])", R"(Kestrune LevelStarted [-1,{}])"}},
        // The two-argument event carries no parameters and is not a progression.
        ReportCase{"EventWithoutParameters",
                   [](VtrAnalyticsManager& m) { m.sendEvent("ad_rw_spinner", 7); },
                   "<color=aqua>Vtr Send ad_rw_spinner Event:\n Level: 7</color>",
                   {R"(Kestrune Event ["ad_rw_spinner",7,{}])"}},
        ReportCase{"EventWithAnInteger",
                   [](VtrAnalyticsManager& m) { m.sendEvent("sub_level_completed", 2, "sub_level_index", 1); },
                   "<color=aqua>Vtr Send sub_level_completed Event:\n Level: 2</color>\n<color=aqua> ParameterName: "
                   "sub_level_index\n Value: 1</color>",
                   {R"(Kestrune Event ["sub_level_completed",2,{"sub_level_index":1}])"}},
        // A float is widened to the double the SDK keeps; the log writes the float's own short text.
        ReportCase{"EventWithAFloat",
                   [](VtrAnalyticsManager& m) { m.sendEvent("speed", 4, "ratio", 0.1f); },
                   "<color=aqua>Vtr Send speed Event:\n Level: 4</color>\n<color=aqua> ParameterName: ratio\n Value: "
                   "0.1</color>",
                   {R"(Kestrune Event ["speed",4,{"ratio":0.10000000149011612}])"}},
        ReportCase{"EventWithAWholeFloat",
                   [](VtrAnalyticsManager& m) { m.sendEvent("speed", 4, "ratio", 2.0f); },
                   "<color=aqua>Vtr Send speed Event:\n Level: 4</color>\n<color=aqua> ParameterName: ratio\n Value: "
                   "2</color>",
                   {R"(Kestrune Event ["speed",4,{"ratio":2.0}])"}},
        // "NULL" is a word of its own, sent as text.
        ReportCase{"EventWithText",
                   [](VtrAnalyticsManager& m) { m.sendEvent("challenge", 3, "failed", "NULL"); },
                   "<color=aqua>Vtr Send challenge Event:\n Level: 3</color>\n<color=aqua> ParameterName: failed\n "
                   "Value: NULL</color>",
                   {R"(Kestrune Event ["challenge",3,{"failed":"NULL"}])"}},
        // Through the level progression's interface, each report is its operation's.
        ReportCase{"ReportsLevelStart",
                   [](VtrAnalyticsManager& m) { Reports(m).SendLevelStartEvent(5); },
                   "<color=aqua>Vtr Send LevelStart Event: 5</color>",
                   {R"(GameAnalytics NewProgressionEvent ["Start","5"])", R"(Kestrune LevelStarted [5,{}])"}},
        ReportCase{"ReportsLevelEnd",
                   [](VtrAnalyticsManager& m) { Reports(m).SendLevelEndEvent(5); },
                   "<color=aqua>Vtr Send LevelEnd Event: 5</color>",
                   {R"(GameAnalytics NewProgressionEvent ["Complete","5"])", R"(Kestrune LevelCompleted [5,{}])"}},
        ReportCase{"ReportsLevelFailed",
                   [](VtrAnalyticsManager& m) { Reports(m).SendLevelFailedEvent(5); },
                   "<color=aqua>Vtr Send LevelFail Event: 5</color>",
                   {R"(GameAnalytics NewProgressionEvent ["Fail","5"])", R"(Kestrune LevelFailed [5,{}])"}},
        ReportCase{"ReportsAnInteger",
                   [](VtrAnalyticsManager& m) { Reports(m).SendEvent("sub_level_started", 5, "sub_level_index", 2); },
                   "<color=aqua>Vtr Send sub_level_started Event:\n Level: 5</color>\n<color=aqua> ParameterName: "
                   "sub_level_index\n Value: 2</color>",
                   {R"(Kestrune Event ["sub_level_started",5,{"sub_level_index":2}])"}},
        ReportCase{"ReportsText",
                   [](VtrAnalyticsManager& m) { Reports(m).SendEvent("challenge", 2, "started", "NULL"); },
                   "<color=aqua>Vtr Send challenge Event:\n Level: 2</color>\n<color=aqua> ParameterName: started\n "
                   "Value: NULL</color>",
                   {R"(Kestrune Event ["challenge",2,{"started":"NULL"}])"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Start -------------------------------------------------------------------------------------

TEST_F(VtrAnalyticsManagerTest, TheProgressionSdkIsInitialisedWhenTheSceneStartsAndOnRequest) {
    EXPECT_EQ(FileCalls(), Calls{}) << "nothing before the scene starts";
    Frame();
    EXPECT_EQ(FileCalls(), Calls{"GameAnalytics Initialize []"});
    Frames(3);
    EXPECT_EQ(FileCalls().size(), 1u) << "once per start, not per frame";
    manager->initGameAnalytics();
    EXPECT_EQ(FileCalls(), (Calls{"GameAnalytics Initialize []", "GameAnalytics Initialize []"}));
    EXPECT_EQ(ReportLines(), std::vector<std::string>{}) << "initialising is no report";
}

TEST_F(VtrAnalyticsManagerTest, ReportsFollowOneAnotherInTheFileInTheOrderSent) {
    manager->sendLevelStartEvent(1);
    manager->sendEvent("challenge", 1, "started", "NULL");
    manager->sendLevelFailedEvent(1);
    EXPECT_EQ(FileCalls(),
              (Calls{R"(GameAnalytics NewProgressionEvent ["Start","1"])", R"(Kestrune LevelStarted [1,{}])",
                     R"(Kestrune Event ["challenge",1,{"started":"NULL"}])",
                     R"(GameAnalytics NewProgressionEvent ["Fail","1"])", R"(Kestrune LevelFailed [1,{}])"}));
}

// ---- The singleton ------------------------------------------------------------------------------

class VtrAnalyticsSingletonTest : public testing_support::EngineTest {};

TEST_F(VtrAnalyticsSingletonTest, IsFoundInTheSceneWarnsWhenMissingAndKeepsTheFirstOfTwo) {
    EXPECT_EQ(VtrAnalyticsManager::Instance(), nullptr);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning,
                       "[SingletonComponent] Returning null instance for component of type VtrAnalyticsManager."));

    auto& first = engine::SceneObject::Create("Analytics")->AddComponent<VtrAnalyticsManager>();
    EXPECT_EQ(VtrAnalyticsManager::Instance(), &first);

    auto& second = engine::SceneObject::Create("Analytics2")->AddComponent<VtrAnalyticsManager>();
    EXPECT_TRUE(
        Logged(engine::LogLevel::Warning, "[SingletonComponent] Instance already set for type VtrAnalyticsManager"));
    EXPECT_EQ(VtrAnalyticsManager::Instance(), &first);
    EXPECT_NE(&second, &first);
}

}  // namespace
