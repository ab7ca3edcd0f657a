#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/time/Time.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

class ScrollViewTest : public ui_test::UiTest {
protected:
    // A view at (100, 400), 800 x 1000 reference units, showing the top of a
    // content 3000 high (or `contentHeight`), which starts with its top at the
    // view's top.
    ScrollView& MakeList(float contentHeight = 3000.0f) {
        canvasObject = &MakeCanvas("canvas").GetSceneObject();
        view = Place("view", *canvasObject, {100, 400}, {800, 1000});
        view->AddComponent<Image>();
        contentObject = Place("content", *view, {0, 1000 - contentHeight}, {800, contentHeight});
        auto& scroll = view->AddComponent<ScrollView>();
        scroll.content = contentObject->GetUiTransform();
        listening.Add(scroll.onValueChanged.AddListener([this](glm::vec2 position) { heard.push_back(position); }));
        Frame();
        return scroll;
    }

    glm::vec2 ContentPos() const { return contentObject->GetUiTransform()->AnchoredPosition(); }

    // Presses at `from`, moves in `steps` equal moves over as many frames to
    // `to`, holds for `holdFrames` and releases there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps, int holdFrames = 0) {
        Press(from, to, steps);
        Frames(holdFrames);
        Pointers().QueueRelease(0, to);
        Frame();
    }

    void Press(glm::vec2 from, glm::vec2 to, int steps) {
        Pointers().QueuePress(0, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Pointers().QueueMove(0, glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
    }

    SceneObject* canvasObject = nullptr;
    SceneObject* view = nullptr;
    SceneObject* contentObject = nullptr;
    std::vector<glm::vec2> heard;
};

TEST_F(ScrollViewTest, DraggingMovesTheContentByThePointerInReferenceUnits) {
    struct Case {
        int screenWidth, screenHeight;
        float unitsPerPixel;
    };
    const Case cases[] = {{1080, 1920, 1.0f}, {540, 960, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenWidth << " x " << c.screenHeight);
        TearDown();
        SetUp();
        engine->SetScreenSize(c.screenWidth, c.screenHeight);
        ScrollView& scroll = MakeList();
        scroll.inertia = false;
        const glm::vec2 start = ContentPos();
        const float scale = 1.0f / c.unitsPerPixel;
        // The drag begins at the first move (20 px); from there on the content follows.
        Press(glm::vec2(500, 900) * scale, glm::vec2(530, 1100) * scale, 10);
        EXPECT_TRUE(scroll.IsDragging());
        EXPECT_NEAR(ContentPos().y - start.y, 180.0f, 1e-3f);
        // Only the vertical axis overflows, so the sideways part is ignored.
        EXPECT_FLOAT_EQ(ContentPos().x, start.x);
        Pointers().QueueRelease(0, glm::vec2(530, 1100) * scale);
        Frame();
        EXPECT_FALSE(scroll.IsDragging());
    }
}

TEST_F(ScrollViewTest, PullingPastAnEdgeDependsOnTheEdges) {
    struct Case {
        ScrollEdges type;
        float whileHeld;     // how far the content followed a 300 unit pull past the top
        float afterRelease;  // where it is a second after release
    };
    const Case cases[] = {
        {ScrollEdges::Clamped, 0.0f, 0.0f},
        {ScrollEdges::Elastic, ScrollView::RubberDelta(300.0f, 1000.0f), 0.0f},
        {ScrollEdges::Unrestricted, 300.0f, 300.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "movement type " << static_cast<int>(c.type));
        TearDown();
        SetUp();
        ScrollView& scroll = MakeList();
        scroll.edges = c.type;
        scroll.inertia = false;
        const float top = ContentPos().y;
        // Pulling down at the top of the list: the first 20 px only begin the drag.
        Press({500, 1200}, {500, 880}, 16);
        EXPECT_NEAR(ContentPos().y - top, -c.whileHeld, 1e-2f);
        Pointers().QueueRelease(0, {500, 880});
        Frames(60);
        EXPECT_NEAR(ContentPos().y - top, -c.afterRelease, 1e-2f);
    }
}

TEST_F(ScrollViewTest, AnElasticViewSpringsBackEvenWhileTheGameIsPaused) {
    ScrollView& scroll = MakeList();
    scroll.inertia = false;
    const float top = ContentPos().y;
    Time::SetTimeScale(0.0f);
    Press({500, 1200}, {500, 880}, 16);
    Pointers().QueueRelease(0, {500, 880});
    Frame();
    const float released = ContentPos().y;
    EXPECT_LT(released, top - 50.0f);
    Frames(60);
    EXPECT_NEAR(ContentPos().y, top, 1e-2f);
}

TEST_F(ScrollViewTest, ReleasedWithInertiaTheContentCoastsSlowerAndStops) {
    for (const bool inertia : {true, false}) {
        SCOPED_TRACE(inertia ? "inertia" : "no inertia");
        TearDown();
        SetUp();
        ScrollView& scroll = MakeList();
        scroll.inertia = inertia;
        // A quick upward flick of 40 units a frame, released while moving.
        Drag({500, 700}, {500, 900}, 5);
        const float released = ContentPos().y;
        std::vector<float> speeds;
        for (int i = 0; i < 300; ++i) {
            Frame();
            speeds.push_back(scroll.Velocity().y);
        }
        if (!inertia) {
            EXPECT_FLOAT_EQ(ContentPos().y, released);
            EXPECT_EQ(speeds.front(), 0.0f);
            continue;
        }
        EXPECT_GT(ContentPos().y, released + 100.0f);
        EXPECT_GT(speeds.front(), 0.0f);
        for (size_t i = 1; i < speeds.size(); ++i) EXPECT_LE(speeds[i], speeds[i - 1]);
        EXPECT_EQ(speeds.back(), 0.0f);
        const float stopped = ContentPos().y;
        Frames(10);
        EXPECT_FLOAT_EQ(ContentPos().y, stopped);
    }
}

TEST_F(ScrollViewTest, CoastingSlowsByTheDecelerationRatePerSecond) {
    ScrollView& scroll = MakeList();
    scroll.SetVerticalNormalizedPosition(0.5f);
    scroll.SetVelocity({0, 600});
    Frame();
    EXPECT_NEAR(scroll.Velocity().y, 600.0f * std::pow(0.135f, 1.0f / 60.0f), 1e-3f);
    scroll.StopMovement();
    const float stopped = ContentPos().y;
    Frame();
    EXPECT_FLOAT_EQ(ContentPos().y, stopped);
}

TEST_F(ScrollViewTest, NormalizedPositionReadsZeroAtTheBottomAndCanBeSet) {
    ScrollView& scroll = MakeList();
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    const float top = ContentPos().y;

    scroll.SetVerticalNormalizedPosition(0.0f);
    // The content's bottom sits on the view's bottom.
    EXPECT_NEAR(contentObject->GetUiTransform()->WorldRect().y, 400.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ContentPos().y, top + 2000.0f);
    scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(ContentPos().y, top + 1500.0f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.25f);
    scroll.SetVerticalNormalizedPosition(3.0f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    scroll.SetVerticalNormalizedPosition(std::nanf(""));
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    EXPECT_TRUE(Logged(LogLevel::Warning, "NaN"));

    scroll.SetNormalizedPosition({0.5f, 0.75f});
    Frame();
    ASSERT_FALSE(heard.empty());
    EXPECT_FLOAT_EQ(heard.back().y, 0.75f);
    // Nothing overflows sideways, so that axis stays put and reads 0.
    EXPECT_EQ(heard.back().x, 0.0f);
    const size_t reports = heard.size();
    Frames(5);
    EXPECT_EQ(heard.size(), reports);
}

TEST_F(ScrollViewTest, TheWheelMovesByStepsAndStopsAtTheEdges) {
    for (const ScrollEdges type : {ScrollEdges::Elastic, ScrollEdges::Clamped}) {
        ScrollView& scroll = MakeList();
        scroll.edges = type;
        scroll.vertical = true;
        scroll.horizontal = false;
        const float top = ContentPos().y;
        const glm::vec2 over{500, 900};
        // Toward the player goes down the list: the content moves up.
        Pointers().QueueWheel(over, {0, -2});
        Frame();
        EXPECT_FLOAT_EQ(ContentPos().y, top + 2 * scroll.scrollSensitivity);
        // A sideways wheel on a list that only scrolls up and down scrolls it too.
        Pointers().QueueWheel(over, {-1, 0});
        Frame();
        EXPECT_FLOAT_EQ(ContentPos().y, top + 3 * scroll.scrollSensitivity);
        // Away from the player, past the top: it stops there and stays.
        Pointers().QueueWheel(over, {0, 10});
        Frames(30);
        EXPECT_FLOAT_EQ(ContentPos().y, top);
        EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
        // Not over the list: nothing moves.
        Pointers().QueueWheel({50, 50}, {0, -3});
        Frame();
        EXPECT_FLOAT_EQ(ContentPos().y, top);
        Destroy(canvasObject);
        Frame();
    }
}

TEST_F(ScrollViewTest, AScrollbarFollowsTheViewAndMovesIt) {
    ScrollView& scroll = MakeList();
    SceneObject* barObject = Place("bar", *canvasObject, {950, 400}, {40, 1000});
    barObject->AddComponent<Image>();
    SceneObject* handle = SceneObject::CreateUI("handle", &barObject->GetTransform());
    handle->GetUiTransform()->SetSizeDelta({0, 0});
    auto& bar = barObject->AddComponent<Scrollbar>();
    bar.handleRect = handle->GetUiTransform();
    scroll.verticalScrollbar = &bar;
    Frame();
    EXPECT_FLOAT_EQ(bar.Size(), 1000.0f / 3000.0f);
    EXPECT_FLOAT_EQ(bar.Value(), 1.0f);

    // The bar moves the view...
    bar.SetValue(0.0f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(bar.Value(), 0.0f);

    // ...and the view moves the bar.
    scroll.inertia = false;
    Drag({500, 1200}, {500, 800}, 20);
    Frame();
    EXPECT_NEAR(bar.Value(), 380.0f / 2000.0f, 1e-4f);
    EXPECT_FLOAT_EQ(bar.Value(), scroll.VerticalNormalizedPosition());

    // A bar taken away no longer moves the view.
    scroll.verticalScrollbar = nullptr;
    Frame();
    bar.SetValue(1.0f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 380.0f / 2000.0f, 1e-4f);
}

TEST_F(ScrollViewTest, ContentSmallerThanTheViewDoesNotScroll) {
    for (const ScrollEdges type : {ScrollEdges::Elastic, ScrollEdges::Clamped}) {
        SCOPED_TRACE(testing::Message() << "movement type " << static_cast<int>(type));
        TearDown();
        SetUp();
        ScrollView& scroll = MakeList(600.0f);
        scroll.edges = type;
        // Short content rests against the side of its pivot: the top here.
        UiTransform* rect = contentObject->GetUiTransform();
        rect->SetPivot({0, 1});
        rect->SetAnchoredPosition({0, 1000});
        Frame();
        const glm::vec2 start = ContentPos();
        Press({500, 900}, {500, 1300}, 20);
        EXPECT_EQ(ContentPos(), start);
        Pointers().QueueRelease(0, {500, 1300});
        Frames(60);
        EXPECT_EQ(ContentPos(), start);
        EXPECT_EQ(scroll.NormalizedPosition(), glm::vec2(0.0f));
        scroll.SetVerticalNormalizedPosition(0.5f);
        EXPECT_EQ(ContentPos(), start);
    }
}

TEST_F(ScrollViewTest, TheViewportIsClippedAtOnStart) {
    MakeList();
    EXPECT_NE(view->GetComponent<RectClip>(), nullptr);
}

// A one-axis view inside a view of the other axis: a swipe along the inner
// view's axis moves it, a swipe across it moves only the outer view.
TEST_F(ScrollViewTest, ASwipeAcrossAOneAxisViewGoesToTheEnclosingView) {
    struct Case {
        bool innerVertical;
        glm::vec2 swipe;
        // Nine of the swipe's ten steps move something: the first begins the drag.
        glm::vec2 innerMoves, outerMoves;
    };
    const Case cases[] = {
        {true, {-300, 20}, {0, 0}, {-270, 0}},
        {true, {20, 300}, {0, 270}, {0, 0}},
        {false, {20, 300}, {0, 0}, {0, 270}},
        {false, {-300, 20}, {-270, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.innerVertical ? "vertical" : "horizontal") << " inner view, swipe "
                                        << c.swipe.x << ", " << c.swipe.y);
        TearDown();
        SetUp();
        Canvas& canvas = MakeCanvas("canvas");
        // Both contents are three views long along their view's axis and start in the middle.
        const glm::vec2 alongX(3000, 1000);
        const glm::vec2 alongY(1000, 3000);
        SceneObject* outer = Place("outer", canvas.GetSceneObject(), {0, 0}, {1000, 1000});
        outer->AddComponent<Image>();
        const glm::vec2 outerSize = c.innerVertical ? alongX : alongY;
        SceneObject* outerContent = Place("outerContent", *outer, -(outerSize - 1000.0f) * 0.5f, outerSize);
        auto& outerView = outer->AddComponent<ScrollView>();
        outerView.content = outerContent->GetUiTransform();
        outerView.horizontal = c.innerVertical;
        outerView.vertical = !c.innerVertical;
        outerView.inertia = false;

        SceneObject* inner = Place("inner", *outerContent, (outerSize - 1000.0f) * 0.5f, {1000, 1000});
        const glm::vec2 innerSize = c.innerVertical ? alongY : alongX;
        SceneObject* innerContent = Place("innerContent", *inner, -(innerSize - 1000.0f) * 0.5f, innerSize);
        innerContent->AddComponent<Image>();
        auto& innerView = inner->AddComponent<ScrollView>();
        innerView.content = innerContent->GetUiTransform();
        innerView.horizontal = !c.innerVertical;
        innerView.vertical = c.innerVertical;
        innerView.inertia = false;
        Frame();

        const glm::vec2 outerStart = outerContent->GetUiTransform()->AnchoredPosition();
        const glm::vec2 innerStart = innerContent->GetUiTransform()->AnchoredPosition();
        Press({500, 500}, glm::vec2(500, 500) + c.swipe, 10);
        const glm::vec2 outerMoved = outerContent->GetUiTransform()->AnchoredPosition() - outerStart;
        const glm::vec2 innerMoved = innerContent->GetUiTransform()->AnchoredPosition() - innerStart;
        EXPECT_NEAR(innerMoved.x, c.innerMoves.x, 1e-2f);
        EXPECT_NEAR(innerMoved.y, c.innerMoves.y, 1e-2f);
        EXPECT_NEAR(outerMoved.x, c.outerMoves.x, 1e-2f);
        EXPECT_NEAR(outerMoved.y, c.outerMoves.y, 1e-2f);
        const bool innerTookIt = c.innerMoves != glm::vec2(0.0f);
        EXPECT_EQ(innerView.IsDragging(), innerTookIt);
        EXPECT_EQ(outerView.IsDragging(), !innerTookIt);

        // The end goes to whichever view took the gesture.
        Pointers().QueueRelease(0, glm::vec2(500, 500) + c.swipe);
        Frame();
        EXPECT_FALSE(outerView.IsDragging());
        EXPECT_FALSE(innerView.IsDragging());
    }
}

// A second finger on a list being dragged neither moves it nor, lifting, stops it.
TEST_F(ScrollViewTest, TheFirstFingerOwnsTheDragUntilItLifts) {
    ScrollView& scroll = MakeList();
    scroll.inertia = false;
    const glm::vec2 start = ContentPos();
    Press({500, 600}, {500, 800}, 10);
    EXPECT_NEAR(ContentPos().y - start.y, 180.0f, 1e-3f);  // the first step begins the drag

    Pointers().QueuePress(1, {300, 1200});
    Frame();
    for (int i = 1; i <= 10; ++i) {
        Pointers().QueueMove(1, {300.0f, 1200.0f - 40.0f * static_cast<float>(i)});
        Frame();
    }
    EXPECT_NEAR(ContentPos().y - start.y, 180.0f, 1e-3f);
    Pointers().QueueRelease(1, {300, 800});
    Frame();
    EXPECT_TRUE(scroll.IsDragging());

    for (int i = 1; i <= 10; ++i) {
        Pointers().QueueMove(0, {500.0f, 800.0f + 30.0f * static_cast<float>(i)});
        Frame();
    }
    EXPECT_NEAR(ContentPos().y - start.y, 480.0f, 1e-3f);
    Pointers().QueueRelease(0, {500, 1100});
    Frame();
    EXPECT_FALSE(scroll.IsDragging());
}

}  // namespace
