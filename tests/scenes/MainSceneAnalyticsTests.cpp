#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "flow/game/GameEvents.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/hud/LevelCanvas.h"
#include "scenes/MainSceneTest.h"
#include "support/AnalyticsLines.h"

namespace {

using testing_support::AnalyticsLines;
using Calls = std::vector<std::string>;

// What the player does, and the analytics calls it adds to analytics.jsonl.
struct Step {
    const char* what;
    std::function<void(class MainSceneAnalyticsTest&)> act;
    Calls added;
};

struct Story {
    const char* name;
    // save.json before the game starts; empty for a new player.
    std::string save;
    std::vector<Step> steps;
};

void PrintTo(const Story& story, std::ostream* out) { *out << story.name; }

class MainSceneAnalyticsTest : public scenes_test::MainSceneTest, public testing::WithParamInterface<Story> {
public:
    void BeforeBuild() override {
        if (!GetParam().save.empty()) dataFolder.Write("save.json", GetParam().save);
    }
    Calls FileCalls() const { return AnalyticsLines::Calls(dataDir / "analytics.jsonl"); }

    void Play() {
        Tap("PlayButton");
        // The clearing delay before any level but the very first, and the screen's own.
        Frames(60);
    }
    void PlayChallenge(int32_t index) {
        Veltrasko::PublishChallengePlayClicked(index);
        Frames(60);
    }
    void Win() {
        ASSERT_NE(Level(), nullptr);
        ASSERT_TRUE(Level()->levelCanvas->PublishLevelCompleted());
        Frames(60);
    }
    void Fail() {
        ASSERT_NE(Level(), nullptr);
        ASSERT_TRUE(Level()->levelCanvas->PublishLevelFailed());
        Frames(60);
    }
    void TapAndWait(const std::string& control) {
        Tap(control);
        Frames(240);
    }
    void Quit() {
        Tap("Gear");
        Frames(40);
        Tap("HomeButton");
        Frames(30);
        TapAndWait("Leave");
    }
};

std::string Progression(const char* status, int level) {
    return std::string("GameAnalytics NewProgressionEvent [\"") + status + "\",\"" + std::to_string(level) + "\"]";
}
std::string Kestrune(const char* call, int level) {
    return std::string("Kestrune ") + call + " [" + std::to_string(level) + ",{}]";
}
Calls Started(int level) { return {Progression("Start", level), Kestrune("LevelStarted", level)}; }
Calls Completed(int level) { return {Progression("Complete", level), Kestrune("LevelCompleted", level)}; }
Calls Failed(int level) { return {Progression("Fail", level), Kestrune("LevelFailed", level)}; }
Calls Then(Calls first, const Calls& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}
std::string Challenge(int number, const char* stage) {
    return "Kestrune Event [\"challenge\"," + std::to_string(number) + ",{\"" + stage + "\":\"NULL\"}]";
}
std::string SubLevel(const char* what, int level, int subLevel) {
    return std::string("Kestrune Event [\"sub_level_") + what + "\"," + std::to_string(level) +
           ",{\"sub_level_index\":" + std::to_string(subLevel) + "}]";
}

// A returning player at the fifth level, the first with two sub-levels; the challenges have
// just unlocked, so their popup greets the player.
const std::string kAtLevelFive =
    R"({"level_manager":{"level_index_total":4,"level_index":4,"level_index_multiplier":0}})";

TEST_P(MainSceneAnalyticsTest, EachStepAddsTheReportsOfTheTable) {
    ASSERT_EQ(FileCalls(), Calls{"GameAnalytics Initialize []"}) << "the scene's start initialises the SDK";
    std::size_t seen = 1;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(step.what);
        step.act(*this);
        const Calls calls = FileCalls();
        ASSERT_GE(calls.size(), seen);
        EXPECT_EQ(Calls(calls.begin() + static_cast<std::ptrdiff_t>(seen), calls.end()), step.added);
        seen = calls.size();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stories, MainSceneAnalyticsTest,
    testing::Values(
        // A normal level's completion is reported when its reward is claimed, not when it is won.
        Story{"ALevelWonAndItsRewardClaimed",
              "",
              {{"play", [](MainSceneAnalyticsTest& t) { t.Play(); }, Started(1)},
               {"win", [](MainSceneAnalyticsTest& t) { t.Win(); }, {}},
               {"claim", [](MainSceneAnalyticsTest& t) { t.TapAndWait("Claim"); }, Then(Completed(1), Started(2))}}},
        // A failure is reported when the player tries again.
        Story{
            "ALevelFailedAndRetried",
            "",
            {{"play", [](MainSceneAnalyticsTest& t) { t.Play(); }, Started(1)},
             {"fail", [](MainSceneAnalyticsTest& t) { t.Fail(); }, {}},
             {"try again", [](MainSceneAnalyticsTest& t) { t.TapAndWait("TryAgain"); }, Then(Failed(1), Started(1))}}},
        // The restart button counts as a failed attempt.
        Story{"ALevelRestartedFromItsButton",
              "",
              {{"play", [](MainSceneAnalyticsTest& t) { t.Play(); }, Started(1)},
               {"restart", [](MainSceneAnalyticsTest& t) { t.TapAndWait("RestartButton"); },
                Then(Failed(1), Started(1))}}},
        Story{"ALevelQuitSendsNothing",
              "",
              {{"play", [](MainSceneAnalyticsTest& t) { t.Play(); }, Started(1)},
               {"quit", [](MainSceneAnalyticsTest& t) { t.Quit(); }, {}}}},
        Story{"AChallengeCompleted",
              "",
              {{"play challenge 2", [](MainSceneAnalyticsTest& t) { t.PlayChallenge(1); }, {Challenge(2, "started")}},
               {"win", [](MainSceneAnalyticsTest& t) { t.Win(); }, {}},
               {"claim", [](MainSceneAnalyticsTest& t) { t.TapAndWait("Claim"); }, {Challenge(2, "completed")}}}},
        Story{"AChallengeFailed",
              "",
              {{"play challenge 1", [](MainSceneAnalyticsTest& t) { t.PlayChallenge(0); }, {Challenge(1, "started")}},
               {"fail", [](MainSceneAnalyticsTest& t) { t.Fail(); }, {}},
               {"continue", [](MainSceneAnalyticsTest& t) { t.TapAndWait("TryAgain"); }, {Challenge(1, "failed")}}}},
        // Sub-levels after the first are reported with their index as an integer.
        Story{"ALevelOfTwoSubLevelsWon",
              kAtLevelFive,
              {{"decline the challenges' popup", [](MainSceneAnalyticsTest& t) { t.TapAndWait("ButtonNoThanks"); }, {}},
               {"play", [](MainSceneAnalyticsTest& t) { t.Play(); }, Started(5)},
               {"win the first", [](MainSceneAnalyticsTest& t) { t.Win(); }, {SubLevel("started", 5, 1)}},
               {"win the second", [](MainSceneAnalyticsTest& t) { t.Win(); }, {SubLevel("completed", 5, 1)}},
               {"claim", [](MainSceneAnalyticsTest& t) { t.TapAndWait("Claim"); }, Then(Completed(5), Started(6))}}},
        Story{
            "ALaterSubLevelFailedAndRetried",
            kAtLevelFive,
            {{"decline the challenges' popup", [](MainSceneAnalyticsTest& t) { t.TapAndWait("ButtonNoThanks"); }, {}},
             {"play", [](MainSceneAnalyticsTest& t) { t.Play(); }, Started(5)},
             {"win the first", [](MainSceneAnalyticsTest& t) { t.Win(); }, {SubLevel("started", 5, 1)}},
             {"fail the second", [](MainSceneAnalyticsTest& t) { t.Fail(); }, {SubLevel("failed", 5, 1)}},
             {"try again", [](MainSceneAnalyticsTest& t) { t.TapAndWait("TryAgain"); }, Then(Failed(5), Started(5))}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
