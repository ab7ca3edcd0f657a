#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/services/ILog.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

TEST(CanvasScaleFactorTest, BlendsWidthAndHeightRatiosLogarithmically) {
    struct Case {
        float width, height, match, expected;
    };
    const Case cases[] = {
        {1080, 1920, 0.5f, 1.0f},            // the reference screen
        {2160, 3840, 0.3f, 2.0f},            // twice as large both ways, any match
        {540, 1920, 0.0f, 0.5f},             // width only
        {540, 1920, 1.0f, 1.0f},             // height only
        {540, 1920, 0.5f, std::sqrt(0.5f)},  // geometric mean of 0.5 and 1
        {1920, 1080, 0.5f, 1.0f},            // landscape: ratios 16/9 and 9/16 cancel out
        {720, 1280, 0.5f, 2.0f / 3.0f},
        {1080, 3840, 0.25f, std::exp2(0.25f)},  // a tall phone leaning on the width
        {540, 1920, -3.0f, 0.5f},               // match clamped to 0
        {540, 1920, 7.0f, 1.0f},                // match clamped to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        EXPECT_NEAR(Canvas::ComputeScaleFactor({c.width, c.height}, {1080, 1920}, c.match), c.expected, 1e-5f);
    }
    EXPECT_EQ(Canvas::ComputeScaleFactor({1080, 1920}, {0, 1920}, 0.5f), 1.0f);
}

TEST(CanvasScaleFactorTest, ExpandFitsTheWholeReferenceAreaOnTheScreen) {
    struct Case {
        const char* what;
        float width, height, expected;
    };
    const Case cases[] = {
        {"9:16, as the reference", 540, 960, 0.5f},
        {"9:19.5: the width decides, the height grows", 540, 1170, 0.5f},
        {"9:21", 540, 1260, 0.5f},
        {"3:4 tablet: the height decides, the width grows", 768, 1024, 1024.0f / 1920.0f},
        {"landscape", 1920, 1080, 1080.0f / 1920.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float scale = Canvas::ComputeExpandScaleFactor({c.width, c.height}, {1080, 1920});
        EXPECT_NEAR(scale, c.expected, 1e-6f);
        EXPECT_LE(1080.0f * scale, c.width + 1e-3f);
        EXPECT_LE(1920.0f * scale, c.height + 1e-3f);
    }
    EXPECT_EQ(Canvas::ComputeExpandScaleFactor({540, 960}, {1080, 0}), 1.0f);
    EXPECT_EQ(Canvas::ComputeExpandScaleFactor({0, 960}, {1080, 1920}), 1.0f);
}

class CanvasTest : public ui_test::UiTest {};

TEST_F(CanvasTest, RootCoversTheScreenAndTopRightChildLandsInTheCorner) {
    struct Case {
        int width, height;
        float match;
    };
    const Case cases[] = {
        {1080, 1920, 0.5f}, {720, 1280, 0.5f}, {1440, 2560, 1.0f}, {2048, 1536, 0.5f}, {750, 1334, 0.0f}};
    Canvas& canvas = MakeCanvas("canvas");
    canvas.scaling = CanvasScaling::MatchWidthOrHeight;
    SceneObject* badge = SceneObject::CreateUI("badge", &canvas.GetTransform());
    UiTransform* rect = badge->GetUiTransform();
    rect->SetAnchors({1, 1}, {1, 1});
    rect->SetPivot({1, 1});
    rect->SetSizeDelta({200, 100});
    rect->SetAnchoredPosition({-20, -30});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // The canvas follows a screen or setting change within the next frame.
        engine->SetScreenSize(c.width, c.height);
        canvas.matchWidthOrHeight = c.match;
        Frame();
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        const float s = Canvas::ComputeScaleFactor({w, h}, {1080, 1920}, c.match);
        EXPECT_NEAR(canvas.ScaleFactor(), s, 1e-6f);
        ExpectRectNear(canvas.GetUiTransform()->WorldRect(), {0, 0, w, h});
        EXPECT_NEAR(canvas.GetTransform().LocalScale().x, s, 1e-6f);
        ExpectRectNear(canvas.GetUiTransform()->GetRect(), {-w / s / 2, -h / s / 2, w / s, h / s});
        ExpectRectNear(rect->WorldRect(), {w - 220 * s, h - 130 * s, 200 * s, 100 * s});
    }
}

TEST_F(CanvasTest, TapRightAfterAResizeHitsTheNewLayout) {
    Canvas& canvas = MakeCanvas("canvas");
    SceneObject* corner = SceneObject::CreateUI("corner", &canvas.GetTransform());
    corner->AddComponent<Image>();
    auto& button = corner->AddComponent<Button>();
    listening.Add(button.onClick.AddListener([this] { clicked.push_back("corner"); }));
    UiTransform* rect = corner->GetUiTransform();
    rect->SetAnchors({1, 1}, {1, 1});
    rect->SetPivot({1, 1});
    rect->SetSizeDelta({100, 100});
    Frame();
    // Pointer events run before the canvas's own OnUpdate in the frame of the resize.
    engine->SetScreenSize(2160, 3840);
    Tap(0, {2150, 3830});
    EXPECT_EQ(clicked, (std::vector<std::string>{"corner"}));
}

TEST_F(CanvasTest, CameraModeIsLaidOutLikeAnOverlayAndReportsItsCamera) {
    SceneObject* cameraObject = SceneObject::Create("camera");
    Camera& camera = cameraObject->AddComponent<Camera>();

    Canvas& overlay = MakeCanvas("overlay");
    // A camera set on an Overlay canvas has no effect, so CanvasCamera stays null.
    overlay.worldCamera = &camera;
    EXPECT_EQ(overlay.CanvasCamera(), nullptr);
    EXPECT_EQ(overlay.EffectiveMode(), CanvasMode::Overlay);

    Canvas& world = MakeCanvas("world");
    world.mode = CanvasMode::Camera;
    EXPECT_EQ(world.EffectiveMode(), CanvasMode::Overlay) << "no camera yet";
    world.worldCamera = &camera;
    engine->SetScreenSize(720, 1280);
    Frame();
    EXPECT_EQ(world.CanvasCamera(), &camera);
    EXPECT_EQ(world.EffectiveMode(), CanvasMode::Camera);
    ExpectRectNear(world.GetUiTransform()->WorldRect(), {0, 0, 720, 1280});

    // A nested canvas answers for its root and keeps its own placement.
    SceneObject* panel = ui_test::UiTest::Place("panel", world.GetSceneObject(), {10, 20}, {300, 400});
    Canvas& nested = panel->AddComponent<Canvas>();
    // Set against the root's mode on purpose: below, the nested canvas must report Camera, as its
    // root does.
    nested.mode = CanvasMode::Overlay;
    Frame();
    EXPECT_FALSE(nested.IsRootCanvas());
    EXPECT_EQ(nested.RootCanvas(), &world);
    EXPECT_EQ(nested.CanvasCamera(), &camera);
    EXPECT_EQ(nested.EffectiveMode(), CanvasMode::Camera);
    const float s = world.ScaleFactor();
    // Both screen ratios are 2/3, so the panel lands at about (6.67, 13.33) and measures 200 by
    // 266.67 pixels.
    ExpectRectNear(panel->GetUiTransform()->WorldRect(), {10 * s, 20 * s, 300 * s, 400 * s});

    // The canvas must not go on reporting a destroyed camera; without one it falls back to
    // Overlay, as it did before a camera was set.
    Destroy(cameraObject);
    Frame();
    EXPECT_EQ(world.CanvasCamera(), nullptr);
    EXPECT_EQ(world.EffectiveMode(), CanvasMode::Overlay);
}

TEST_F(CanvasTest, SortingComesFromTheNearestOverridingCanvas) {
    Canvas& root = MakeCanvas("root", 3);
    SceneObject* a = SceneObject::CreateUI("a", &root.GetTransform());
    Canvas& plain = a->AddComponent<Canvas>();
    // Has no effect without overrideSorting, so this canvas sorts with the root at 3.
    plain.sortingOrder = 50;
    SceneObject* b = SceneObject::CreateUI("b", &a->GetTransform());
    Canvas& overriding = b->AddComponent<Canvas>();
    overriding.sortingOrder = 7;
    overriding.overrideSorting = true;
    // No frame has run since the canvases were added, so the answers must already be right at this
    // point.
    EXPECT_EQ(plain.EffectiveSortingOrder(), 3);
    EXPECT_EQ(overriding.EffectiveSortingOrder(), 7);
    EXPECT_EQ(overriding.SortingCanvas(), &overriding);
    EXPECT_EQ(plain.SortingCanvas(), &root);
}

// An object from Create instead of CreateUI has no UiTransform; the canvas must log an error
// within a frame and let the frame finish.
TEST_F(CanvasTest, CanvasWithoutUiTransformIsReported) {
    SceneObject* object = SceneObject::Create("plain");
    object->AddComponent<Canvas>();
    Frame();
    EXPECT_TRUE(Logged(LogLevel::Error, "has no UiTransform"));
}

}  // namespace
