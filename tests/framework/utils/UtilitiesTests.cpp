#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "framework/utils/TransformEx.h"
#include "framework/utils/Utilities.h"
#include "support/UiTestScene.h"

using engine::SceneObject;
using engine::UiTransform;
using Veltrasko::TransformEx;
using Veltrasko::Utilities;

namespace {

class UtilitiesTest : public ui_test::UiTest {
protected:
    // An element with its own anchors and pivot, at an anchored position.
    static UiTransform& Element(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 pivot,
                                glm::vec2 position, glm::vec2 size) {
        SceneObject* object = SceneObject::CreateUI(name, &parent.GetTransform());
        UiTransform& rect = *object->GetUiTransform();
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(pivot);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }
};

// Source and target are the same, so the anchors (0.3, 0.8) and the pivot (0.2, 0.9) must cancel
// out. Being uneven, they would show up as an offset if one of them were left out of the
// conversion.
TEST_F(UtilitiesTest, SwitchToRectangleOfItselfKeepsItsAnchoredPosition) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    UiTransform& rect = Element("Rect", canvas.GetSceneObject(), {0.3f, 0.8f}, {0.2f, 0.9f}, {-40, 25}, {120, 60});
    const glm::vec2 result = Utilities::SwitchToRectangle(rect, rect);
    EXPECT_NEAR(result.x, -40, 1e-3f);
    EXPECT_NEAR(result.y, 25, 1e-3f);
}

TEST_F(UtilitiesTest, SwitchToRectangleLandsOnTheSameScreenSpotUnderAnotherParent) {
    engine::Canvas& canvas = MakeCanvas("Canvas");
    UiTransform& panelA = Element("PanelA", canvas.GetSceneObject(), {0.2f, 0.3f}, {0.5f, 0.5f}, {10, 20}, {400, 300});
    UiTransform& panelB = Element("PanelB", canvas.GetSceneObject(), {0.7f, 0.6f}, {0, 1}, {-30, 80}, {500, 200});
    panelB.SetLocalScale({2, 2, 1});  // a scaled parent: local units are not screen pixels
    UiTransform& from = Element("From", panelA.GetSceneObject(), {1, 0}, {0.25f, 0.75f}, {-60, 45}, {80, 40});
    UiTransform& to = Element("To", panelB.GetSceneObject(), {0.5f, 0.5f}, {1, 0}, {5, -5}, {30, 30});
    // The two start far apart, so the match at the end can come only from the conversion and not
    // from the setup.
    ASSERT_GT(glm::length(glm::vec2(from.Position()) - glm::vec2(to.Position())), 100.0f);

    // The result is in the target's own terms: an anchored position under its parent, its anchors
    // and its pivot, ready to be set as it is. PanelB's scale of 2 has to be divided out on the
    // way.
    to.SetAnchoredPosition(Utilities::SwitchToRectangle(from, to));

    EXPECT_NEAR(to.Position().x, from.Position().x, 1e-2f);
    EXPECT_NEAR(to.Position().y, from.Position().y, 1e-2f);
}

TEST_F(UtilitiesTest, CanvasAndItsCameraAreFoundAbove) {
    engine::Canvas& overlay = MakeCanvas("Overlay");
    engine::Canvas& cameraCanvas = MakeCanvas("CameraCanvas");
    auto& camera = SceneObject::Create("Camera")->AddComponent<engine::Camera>();
    cameraCanvas.mode = engine::CanvasMode::Camera;
    cameraCanvas.worldCamera = &camera;

    SceneObject* inOverlay =
        Place("Button", *Place("Panel", overlay.GetSceneObject(), {0, 0}, {10, 10}), {0, 0}, {5, 5});
    SceneObject* inCamera = Place("Button", cameraCanvas.GetSceneObject(), {0, 0}, {10, 10});
    SceneObject* loose = SceneObject::CreateUI("Loose");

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
    auto& host = SceneObject::Create("Host")->AddComponent<RoutineHost>();
    int calls = 0;
    engine::Time::SetTimeScale(0.5f);
    host.StartRoutine(Utilities::ExecuteAfterTime(0.25f, [&] { ++calls; }));
    // At half speed a frame adds 1/120 s of game time, so 0.25 s needs 30 frames and the 29th is
    // the last without a call.
    Frames(29);
    EXPECT_EQ(calls, 0) << "half speed: 0.25 s of game time takes 30 frames";
    Frame();
    EXPECT_EQ(calls, 1);
    // Another full waiting time passes, enough for a second call if the routine repeated itself.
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
    SceneObject* parent = SceneObject::Create("List");
    SceneObject* child = SceneObject::Create("Row", &parent->GetTransform());
    // A grandchild, which the child count of the parent below does not include: that stays at 2
    // for the two rows.
    SceneObject::Create("Cell", &child->GetTransform());
    SceneObject::Create("Row", &parent->GetTransform());
    // Goes false once the row is destroyed, which tells a destroyed child from one that was merely
    // detached.
    engine::Handle<SceneObject> watched(child);

    engine::Transform& returned = TransformEx::Clear(parent->GetTransform());
    EXPECT_EQ(&returned, &parent->GetTransform());
    EXPECT_EQ(parent->GetTransform().ChildCount(), 2) << "still there until the frame ends";
    Frame();
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0);
    EXPECT_FALSE(watched);
    // Clearing takes the children and leaves the parent itself alone.
    EXPECT_FALSE(parent->IsDestroyRequested());
}

}  // namespace
