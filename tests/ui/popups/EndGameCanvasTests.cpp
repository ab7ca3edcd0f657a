#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/SceneObject.h"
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

// A level screen that outlives its level: the retry or the next level's set-up takes the panel
// away, and a wait still running when it starts shows nothing.
TEST_F(EndGameCanvasTest, TheNextSetUpHidesThePanelAndDropsAWaitStillRunning) {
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
    Veltrasko::PublishCutSceneSet(true);
    EXPECT_FALSE(panel->ActiveSelf());

    Veltrasko::PublishLevelFailed();
    Frames(60);
    Veltrasko::PublishCutSceneSet(true);  // a retry within the two seconds
    Frames(90);
    EXPECT_FALSE(panel->ActiveSelf());
}

}  // namespace
