#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/EventManager.h"
#include "puzzle/PuzzleEvents.h"
#include "support/EngineTest.h"
#include "ui/popups/CutSceneController.h"

namespace {

class CutSceneControllerTest : public testing_support::EngineTest {};

TEST_F(CutSceneControllerTest, TheTransitionCoversTheSetUpUntilTheNewCameraStarts) {
    engine::SceneObject::Create("Events")->AddComponent<Veltrasko::EventManager>();
    auto& camera = engine::SceneObject::Create("CutSceneCamera")->AddComponent<engine::Camera>();
    auto& canvas = engine::SceneObject::CreateUI("CutSceneCanvas")->AddComponent<engine::Canvas>();
    auto& controller = engine::SceneObject::Create("CutScene")->AddComponent<Veltrasko::CutSceneController>();
    controller.cutSceneCam = &camera;
    controller.cutSceneCanvas = &canvas;
    controller.CutSceneSet(false);
    Frame();

    Veltrasko::PublishCutSceneSet(true);
    EXPECT_TRUE(camera.IsEnabled());
    EXPECT_TRUE(canvas.GetSceneObject().ActiveSelf());
    Veltrasko::PublishCutSceneSet(false);
    EXPECT_FALSE(camera.IsEnabled());
    EXPECT_FALSE(canvas.GetSceneObject().ActiveSelf());

    controller.SetEnabled(false);
    Veltrasko::PublishCutSceneSet(true);
    EXPECT_FALSE(canvas.GetSceneObject().ActiveSelf()) << "a disabled controller does not listen";
}

}  // namespace
