#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTestScene.h"
#include "framework/utils/TransformEx.h"
#include "framework/utils/Utilities.h"

using engine::GameObject;
using engine::RectTransform;
using Veltrasko::TransformEx;
using Veltrasko::Utilities;

namespace {

class UtilitiesTest : public ui_test::UiTest {
protected:
    // An element with its own anchors and pivot, at an anchored position.
    static RectTransform& Element(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 pivot,
                                  glm::vec2 position, glm::vec2 size) {
        GameObject* object = GameObject::CreateUI(name, &parent.GetTransform());
        RectTransform& rect = *object->GetRectTransform();
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(pivot);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }
};

TEST_F(UtilitiesTest, SwitchToRectangleOfItselfKeepsItsAnchoredPosition) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& rect = Element("Rect", canvas.GetGameObject(), {0.3f, 0.8f}, {0.2f, 0.9f}, {-40, 25}, {120, 60});
    const glm::vec2 result = Utilities::SwitchToRectangle(rect, rect);
    EXPECT_NEAR(result.x, -40, 1e-3f);
    EXPECT_NEAR(result.y, 25, 1e-3f);
}

TEST_F(UtilitiesTest, SwitchToRectangleLandsOnTheSameScreenSpotUnderAnotherParent) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panelA = Element("PanelA", canvas.GetGameObject(), {0.2f, 0.3f}, {0.5f, 0.5f}, {10, 20}, {400, 300});
    RectTransform& panelB = Element("PanelB", canvas.GetGameObject(), {0.7f, 0.6f}, {0, 1}, {-30, 80}, {500, 200});
    panelB.SetLocalScale({2, 2, 1});  // a scaled parent: local units are not screen pixels
    RectTransform& from = Element("From", panelA.GetGameObject(), {1, 0}, {0.25f, 0.75f}, {-60, 45}, {80, 40});
    RectTransform& to = Element("To", panelB.GetGameObject(), {0.5f, 0.5f}, {1, 0}, {5, -5}, {30, 30});
    ASSERT_GT(glm::length(glm::vec2(from.Position()) - glm::vec2(to.Position())), 100.0f);

    to.SetAnchoredPosition(Utilities::SwitchToRectangle(from, to));

    EXPECT_NEAR(to.Position().x, from.Position().x, 1e-2f);
    EXPECT_NEAR(to.Position().y, from.Position().y, 1e-2f);
}

TEST_F(UtilitiesTest, CanvasAndItsCameraAreFoundAbove) {
    engine::Canvas& overlay = MakeCanvas("Overlay");
    engine::Canvas& cameraCanvas = MakeCanvas("CameraCanvas");
    auto& camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    cameraCanvas.renderMode = engine::RenderMode::ScreenSpaceCamera;
    cameraCanvas.worldCamera = &camera;

    GameObject* inOverlay = Place("Button", *Place("Panel", overlay.GetGameObject(), {0, 0}, {10, 10}), {0, 0}, {5, 5});
    GameObject* inCamera = Place("Button", cameraCanvas.GetGameObject(), {0, 0}, {10, 10});
    GameObject* loose = GameObject::CreateUI("Loose");

    EXPECT_EQ(Utilities::GetCanvas(inOverlay->GetTransform()), &overlay);
    EXPECT_EQ(Utilities::GetCanvas(cameraCanvas.GetTransform()), &cameraCanvas) << "a canvas's own object counts";
    EXPECT_EQ(Utilities::GetCanvas(loose->GetTransform()), nullptr);

    EXPECT_EQ(Utilities::GetCanvasCamera(inCamera->GetTransform()), &camera);
    EXPECT_EQ(Utilities::GetCanvasCamera(inOverlay->GetTransform()), nullptr);
    EXPECT_EQ(Utilities::GetCanvasCamera(loose->GetTransform()), nullptr);
}

// Runs routines for the utilities under test.
class RoutineHost : public engine::Component {};

TEST_F(UtilitiesTest, ExecuteAfterTimeWaitsScaledTime) {
    auto& host = GameObject::Create("Host")->AddComponent<RoutineHost>();
    int calls = 0;
    engine::Time::SetTimeScale(0.5f);
    host.StartCoroutine(Utilities::ExecuteAfterTime(0.25f, [&] { ++calls; }));
    Frames(29);
    EXPECT_EQ(calls, 0) << "half speed: 0.25 s of game time takes 30 frames";
    Frame();
    EXPECT_EQ(calls, 1);
    Frames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilitiesTest, SwapValueExchanges) {
    std::string a = "left", b = "right";
    Utilities::SwapValue(a, b);
    EXPECT_EQ(a, "right");
    EXPECT_EQ(b, "left");
}

TEST_F(UtilitiesTest, ClearDestroysEveryChildAtTheFrameEnd) {
    GameObject* parent = GameObject::Create("List");
    GameObject* child = GameObject::Create("Row", &parent->GetTransform());
    GameObject::Create("Cell", &child->GetTransform());
    GameObject::Create("Row", &parent->GetTransform());
    engine::Handle<GameObject> watched(child);

    engine::Transform& returned = TransformEx::Clear(parent->GetTransform());
    EXPECT_EQ(&returned, &parent->GetTransform());
    EXPECT_EQ(parent->GetTransform().ChildCount(), 2) << "still there until the frame ends";
    Frame();
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0);
    EXPECT_FALSE(watched);
    EXPECT_FALSE(parent->IsDestroyRequested());
}

}  // namespace
