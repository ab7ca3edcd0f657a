#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/SceneObject.h"
#include "flow/game/GameEvents.h"
#include "framework/EventManager.h"
#include "puzzle/PuzzleEvents.h"
#include "support/EngineTest.h"
#include "ui/popups/EndGameCanvas.h"

namespace {

using Veltrasko::EndGameCanvas;

enum class Ending { Completed, Failed };

struct EndCase {
    const char* name;
    Ending ending;
    bool disabledFirst;  // the canvas is disabled before the level ends
    bool shows;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class EndGameCanvasTest : public testing_support::EngineTest, public testing::WithParamInterface<EndCase> {};

TEST_P(EndGameCanvasTest, ThePanelShowsTwoSecondsAfterTheLevelEnds) {
    const EndCase& c = GetParam();
    engine::SceneObject::Create("Events")->AddComponent<Veltrasko::EventManager>();
    engine::SceneObject* canvasObject = engine::SceneObject::Create("EndGame");
    engine::SceneObject* panel = engine::SceneObject::Create("Panel", &canvasObject->GetTransform());
    panel->SetActive(false);
    auto& canvas = canvasObject->AddComponent<EndGameCanvas>();
    canvas.panel = panel;
    Frame();
    if (c.disabledFirst) canvas.SetEnabled(false);
    if (c.ending == Ending::Completed) {
        Veltrasko::PublishLevelCompleted();
    } else {
        Veltrasko::PublishLevelFailed();
    }
    Frames(118);  // 1.97 s
    EXPECT_FALSE(panel->ActiveSelf()) << "not before two seconds";
    Frames(4);
    EXPECT_EQ(panel->ActiveSelf(), c.shows);
}

INSTANTIATE_TEST_SUITE_P(EndGameCanvas, EndGameCanvasTest,
                         testing::Values(EndCase{"AfterAWin", Ending::Completed, false, true},
                                         EndCase{"AfterALoss", Ending::Failed, false, true},
                                         EndCase{"NotWhenDisabledFirst", Ending::Completed, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// What takes the panel away from a level screen that outlives its result: the set-up of the
// retry or the next level, or a continue of the lost level. A wait still running then shows nothing.
struct AwayCase {
    const char* name;
    void (*takeAway)();
};

void PrintTo(const AwayCase& c, std::ostream* out) { *out << c.name; }

class EndGamePanelAwayTest : public testing_support::EngineTest, public testing::WithParamInterface<AwayCase> {};

TEST_P(EndGamePanelAwayTest, HidesThePanelAndDropsAWaitStillRunning) {
    engine::SceneObject::Create("Events")->AddComponent<Veltrasko::EventManager>();
    engine::SceneObject* canvasObject = engine::SceneObject::Create("EndGame");
    engine::SceneObject* panel = engine::SceneObject::Create("Panel", &canvasObject->GetTransform());
    panel->SetActive(false);
    canvasObject->AddComponent<EndGameCanvas>().panel = panel;
    Frame();
    Veltrasko::PublishLevelFailed();
    Frames(125);
    ASSERT_TRUE(panel->ActiveSelf());
    Veltrasko::PublishCutSceneSet(false);
    EXPECT_TRUE(panel->ActiveSelf()) << "a camera starting is no set-up";
    GetParam().takeAway();
    EXPECT_FALSE(panel->ActiveSelf());

    Veltrasko::PublishLevelFailed();
    Frames(60);
    GetParam().takeAway();  // within the two seconds
    Frames(90);
    EXPECT_FALSE(panel->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(EndGameCanvas, EndGamePanelAwayTest,
                         testing::Values(AwayCase{"TheNextSetUp", [] { Veltrasko::PublishCutSceneSet(true); }},
                                         AwayCase{"AContinue", [] { Veltrasko::PublishLevelContinued(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
