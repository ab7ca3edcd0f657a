#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "../PuzzleTestScene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatcher.h"
#include "framework/EventManager.h"
#include "framework/GameConstants.h"
#include "puzzle/input/CameraController.h"
#include "puzzle/input/InputManager.h"
#include "support/EngineTest.h"

using namespace Veltrasko;

namespace {

// What a frame update saw of the input flags.
struct Seen {
    bool down = false, up = false, click = false, dragBegin = false, dragEnd = false, drag = false;
    glm::vec3 pointerPos{0.0f};
    glm::vec3 deltaPos{0.0f};
};

// Records the flags in its frame update, as the game's readers see them.
class FlagProbe : public engine::Component {
public:
    engine::Handle<InputManager> input;
    std::vector<Seen> frames;
    void OnUpdate() override {
        Seen seen;
        seen.down = input->IsPointerDown();
        seen.up = input->IsPointerUp();
        seen.click = input->IsPointerClick();
        seen.dragBegin = input->IsDragBegin();
        seen.dragEnd = input->IsDragEnd();
        seen.drag = input->IsDrag();
        seen.pointerPos = input->PointerPos();
        seen.deltaPos = input->DeltaPos();
        frames.push_back(seen);
    }
};

enum class Action { None, Down, Move, Up, DownAndUp };

struct Step {
    Action action;
    glm::vec2 point;
    Seen expected;
};

struct GestureCase {
    const char* name;
    std::vector<Step> steps;  // one frame each
};

Seen Flags(bool down, bool up, bool click, bool begin, bool end, bool drag, glm::vec3 pos, glm::vec3 delta = {}) {
    return Seen{down, up, click, begin, end, drag, pos, delta};
}

const std::vector<GestureCase> kGestures = {
    {"a tap",
     {{Action::Down, {200, 300}, Flags(true, false, false, false, false, false, {200, 300, 0})},
      {Action::None, {}, Flags(false, false, false, false, false, false, {200, 300, 0})},
      {Action::Up, {200, 300}, Flags(false, true, true, false, false, false, {200, 300, 0})},
      {Action::None, {}, Flags(false, false, false, false, false, false, {200, 300, 0})}}},
    {"a press and release in one frame",
     {{Action::DownAndUp, {50, 60}, Flags(true, true, true, false, false, false, {50, 60, 0})},
      {Action::None, {}, Flags(false, false, false, false, false, false, {50, 60, 0})}}},
    {"a drag",
     {{Action::Down, {100, 100}, Flags(true, false, false, false, false, false, {100, 100, 0})},
      {Action::Move, {160, 140}, Flags(false, false, false, true, false, true, {160, 140, 0}, {60, 40, 0})},
      {Action::Move, {170, 120}, Flags(false, false, false, false, false, true, {170, 120, 0}, {10, -20, 0})},
      {Action::None, {}, Flags(false, false, false, false, false, true, {170, 120, 0}, {10, -20, 0})},
      // The engine still clicks a press object that took the drag itself.
      {Action::Up, {170, 120}, Flags(false, true, true, false, true, false, {170, 120, 0})},
      {Action::None, {}, Flags(false, false, false, false, false, false, {170, 120, 0})}}},
};

class InputManagerTest : public testing_support::EngineTest, public ::testing::WithParamInterface<GestureCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneObject* root = engine::SceneObject::CreateUI("InputCanvas");
        canvas = &root->AddComponent<engine::Canvas>();
        engine::SceneObject* surface = engine::SceneObject::CreateUI("InputSurface", &root->GetTransform());
        surface->GetUiTransform()->SetAnchors({0, 0}, {1, 1});
        surface->GetUiTransform()->SetSizeDelta({0, 0});
        surface->AddComponent<engine::Image>().hitTarget = true;
        input = &surface->AddComponent<InputManager>();
        probe = &engine::SceneObject::Create("Probe")->AddComponent<FlagProbe>();
        probe->input = input;
    }

    engine::Canvas* canvas = nullptr;
    InputManager* input = nullptr;
    FlagProbe* probe = nullptr;
};

TEST_P(InputManagerTest, FrameUpdatesSeeEachFlagForTheFrameOfItsEvent) {
    const GestureCase& gesture = GetParam();
    Frame();  // starts
    probe->frames.clear();
    for (const Step& step : gesture.steps) {
        switch (step.action) {
            case Action::None: break;
            case Action::Down: engine->Pointers().QueuePress(0, step.point); break;
            case Action::Move: engine->Pointers().QueueMove(0, step.point); break;
            case Action::Up: engine->Pointers().QueueRelease(0, step.point); break;
            case Action::DownAndUp:
                engine->Pointers().QueuePress(0, step.point);
                engine->Pointers().QueueRelease(0, step.point);
                break;
        }
        Frame();
    }
    ASSERT_EQ(probe->frames.size(), gesture.steps.size());
    for (size_t i = 0; i < gesture.steps.size(); ++i) {
        const Seen& want = gesture.steps[i].expected;
        const Seen& got = probe->frames[i];
        SCOPED_TRACE(std::string(gesture.name) + ", frame " + std::to_string(i));
        EXPECT_EQ(got.down, want.down);
        EXPECT_EQ(got.up, want.up);
        EXPECT_EQ(got.click, want.click);
        EXPECT_EQ(got.dragBegin, want.dragBegin);
        EXPECT_EQ(got.dragEnd, want.dragEnd);
        EXPECT_EQ(got.drag, want.drag);
        EXPECT_EQ(got.pointerPos, want.pointerPos);
        EXPECT_EQ(got.deltaPos, want.deltaPos);
    }
}

INSTANTIATE_TEST_SUITE_P(Gestures, InputManagerTest, ::testing::ValuesIn(kGestures), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

using InputManagerCameraTest = InputManagerTest;

TEST_F(InputManagerCameraTest, SetCameraDrawsTheElementsCanvasThroughTheCamera) {
    engine::Camera& camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
    ASSERT_EQ(input->GetCanvas(), canvas);
    EXPECT_EQ(canvas->CanvasCamera(), nullptr);
    input->SetCamera(&camera);
    EXPECT_EQ(canvas->mode, engine::CanvasMode::Camera);
    EXPECT_EQ(canvas->worldCamera.Get(), &camera);
    EXPECT_EQ(canvas->CanvasCamera(), &camera);
}

TEST_F(InputManagerCameraTest, CameraControllerAnnouncesTheCutSceneOffAndBindsTheInputCanvasWhenAsked) {
    for (bool onStartInitialize : {true, false}) {
        SCOPED_TRACE(onStartInitialize ? "initialising at start" : "not initialising at start");
        TearDown();
        SetUp();
        auto* bus = &engine::SceneObject::Create("EventManager")->AddComponent<EventManager>();
        ASSERT_NE(bus, nullptr);
        auto& recorder = engine::SceneObject::Create("Recorder")->AddComponent<puzzle_test::EventRecorder>();
        recorder.Listen({GameEvents::CUT_SCENE_SET});
        engine::SceneObject* cameraObject = engine::SceneObject::Create("LayoutCamera");
        engine::Camera& camera = cameraObject->AddComponent<engine::Camera>();
        auto& controller = cameraObject->AddComponent<CameraController>();
        controller.onStartInitialize = onStartInitialize;
        Frame();

        ASSERT_EQ(recorder.Count(GameEvents::CUT_SCENE_SET), 1);
        EXPECT_FALSE(recorder.records.front().param.paramBool);
        EXPECT_EQ(canvas->CanvasCamera(), onStartInitialize ? &camera : nullptr);
        EXPECT_EQ(controller.inputManager.Get(), onStartInitialize ? input : nullptr);
    }
}

}  // namespace
