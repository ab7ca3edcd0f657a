#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Scrollbar.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

class ScrollbarTest : public ui_test::UiTest {
protected:
    // A bar at (100, 100) with a handle that slides inside the bar itself.
    Scrollbar& MakeBar(glm::vec2 size, ScrollbarDirection direction, float handleSize) {
        Canvas& canvas = MakeCanvas("canvas");
        SceneObject* bar = Place("bar", canvas.GetSceneObject(), {100, 100}, size);
        bar->AddComponent<Image>();
        SceneObject* handle = SceneObject::CreateUI("handle", &bar->GetTransform());
        handle->AddComponent<Image>();
        handle->GetUiTransform()->SetSizeDelta({0, 0});
        auto& scrollbar = bar->AddComponent<Scrollbar>();
        scrollbar.handleRect = handle->GetUiTransform();
        scrollbar.direction = direction;
        scrollbar.SetSize(handleSize);
        listening.Add(scrollbar.onValueChanged.AddListener([this](float value) { heard.push_back(value); }));
        handleRect = handle->GetUiTransform();
        Frame();
        return scrollbar;
    }

    Rect HandleArea() const { return handleRect->WorldRect(); }

    UiTransform* handleRect = nullptr;
    std::vector<float> heard;
};

TEST_F(ScrollbarTest, ValuePlacesTheHandleAlongItsDirection) {
    struct Case {
        ScrollbarDirection direction;
        float value;
        glm::vec2 handleMin;  // the handle's lower-left corner on screen
    };
    // A 400 x 400 bar at (100, 100) with a quarter-length handle: 300 of travel.
    const Case cases[] = {
        {ScrollbarDirection::BottomToTop, 0.0f, {100, 100}}, {ScrollbarDirection::BottomToTop, 1.0f, {100, 400}},
        {ScrollbarDirection::BottomToTop, 0.5f, {100, 250}}, {ScrollbarDirection::TopToBottom, 0.0f, {100, 400}},
        {ScrollbarDirection::TopToBottom, 1.0f, {100, 100}}, {ScrollbarDirection::LeftToRight, 0.0f, {100, 100}},
        {ScrollbarDirection::LeftToRight, 1.0f, {400, 100}}, {ScrollbarDirection::RightToLeft, 0.0f, {400, 100}},
        {ScrollbarDirection::RightToLeft, 0.5f, {250, 100}},
    };
    Scrollbar& bar = MakeBar({400, 400}, ScrollbarDirection::BottomToTop, 0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << static_cast<int>(c.direction) << " value " << c.value);
        bar.direction = c.direction;
        bar.SetValueWithoutNotify(c.value);
        bar.UpdateVisuals();
        const Rect area = HandleArea();
        EXPECT_FLOAT_EQ(area.x, c.handleMin.x);
        EXPECT_FLOAT_EQ(area.y, c.handleMin.y);
        const bool horizontal = bar.IsHorizontal();
        EXPECT_FLOAT_EQ(area.width, horizontal ? 100.0f : 400.0f);
        EXPECT_FLOAT_EQ(area.height, horizontal ? 400.0f : 100.0f);
    }
}

TEST_F(ScrollbarTest, ValuesAreClampedSnappedToStepsAndNaNIsIgnored) {
    Scrollbar& bar = MakeBar({40, 400}, ScrollbarDirection::BottomToTop, 0.2f);
    bar.SetValue(1.7f);
    EXPECT_EQ(bar.Value(), 1.0f);
    bar.SetValue(-0.3f);
    EXPECT_EQ(bar.Value(), 0.0f);
    bar.SetValue(0.4f);
    bar.SetValue(std::nanf(""));
    EXPECT_EQ(bar.Value(), 0.4f);
    EXPECT_TRUE(Logged(LogLevel::Warning, "NaN"));

    bar.SetNumberOfSteps(5);
    EXPECT_EQ(bar.Value(), 0.5f);
    bar.SetValue(0.3f);
    EXPECT_EQ(bar.Value(), 0.25f);
    bar.SetValue(0.2f);  // still the 0.25 stop: no change, nothing heard
    bar.SetValueWithoutNotify(0.9f);
    EXPECT_EQ(bar.Value(), 1.0f);
    EXPECT_EQ(heard, (std::vector<float>{1.0f, 0.0f, 0.4f, 0.5f, 0.25f}));

    bar.SetNumberOfSteps(1);
    bar.SetValue(0.37f);
    EXPECT_EQ(bar.Value(), 0.37f);
}

TEST_F(ScrollbarTest, DraggingTheHandleMovesTheValueWithThePointer) {
    // Handle 100 high at the bottom of a 400 high bar: 300 units of travel.
    Scrollbar& bar = MakeBar({40, 400}, ScrollbarDirection::BottomToTop, 0.25f);
    Pointers().QueuePress(0, {120, 150});
    Frame();
    Pointers().QueueMove(0, {120, 160});
    Frame();
    Pointers().QueueMove(0, {120, 250});
    Frame();
    EXPECT_NEAR(bar.Value(), 100.0f / 300.0f, 1e-5f);
    // The finger stays on the same spot of the handle.
    EXPECT_NEAR(HandleArea().y, 200.0f, 1e-3f);

    Pointers().QueueMove(0, {120, 3000});
    Frame();
    EXPECT_EQ(bar.Value(), 1.0f);
    Pointers().QueueRelease(0, {120, 3000});
    Frame();
    EXPECT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), 1.0f);
}

TEST_F(ScrollbarTest, HoldingTheBarBesideTheHandlePagesUntilTheHandleReachesThePress) {
    Scrollbar& bar = MakeBar({40, 400}, ScrollbarDirection::BottomToTop, 0.25f);
    // A tap pages once.
    Tap(0, {120, 380});
    EXPECT_FLOAT_EQ(bar.Value(), 0.25f);
    Frames(60);
    EXPECT_FLOAT_EQ(bar.Value(), 0.25f);

    // Holding keeps paging and stops once the handle covers the press at y 380
    // (the handle spans 325..425 at 0.75).
    Pointers().QueuePress(0, {120, 380});
    Frames(120);
    EXPECT_FLOAT_EQ(bar.Value(), 0.75f);
    Pointers().QueueRelease(0, {120, 380});
    Frame();

    // Pressing below the handle pages back down.
    Tap(0, {120, 110});
    EXPECT_FLOAT_EQ(bar.Value(), 0.5f);
}

TEST_F(ScrollbarTest, AReversedBarPagesTowardThePressToo) {
    Scrollbar& bar = MakeBar({400, 40}, ScrollbarDirection::RightToLeft, 0.25f);
    // Value 0 puts the handle at the right end; a press on the left raises the value.
    Tap(0, {150, 120});
    EXPECT_FLOAT_EQ(bar.Value(), 0.25f);
}

// A second finger grabbing the handle being dragged neither moves it nor, lifting, stops it.
TEST_F(ScrollbarTest, TheFirstFingerOwnsTheHandleUntilItLifts) {
    // Handle 100 high at the bottom of a 400 high bar: 300 units of travel.
    Scrollbar& bar = MakeBar({40, 400}, ScrollbarDirection::BottomToTop, 0.25f);
    Pointers().QueuePress(0, {120, 150});
    Frame();
    Pointers().QueueMove(0, {120, 210});
    Frame();
    EXPECT_NEAR(bar.Value(), 60.0f / 300.0f, 1e-5f);

    Pointers().QueuePress(1, {110, 180});
    Frame();
    Pointers().QueueMove(1, {110, 400});
    Frame();
    EXPECT_NEAR(bar.Value(), 60.0f / 300.0f, 1e-5f);
    Pointers().QueueRelease(1, {110, 400});
    Frame();

    Pointers().QueueMove(0, {120, 270});
    Frame();
    EXPECT_NEAR(bar.Value(), 120.0f / 300.0f, 1e-5f);
    Pointers().QueueRelease(0, {120, 270});
    Frame();
}

}  // namespace
