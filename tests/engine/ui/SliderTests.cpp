#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/Slider.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

class SliderTest : public ui_test::UiTest {
protected:
    // A 400 x 400 slider at (100, 100), ranging 10..20, with a fill and a
    // 40-wide handle centred on its anchors straight under it.
    Slider& MakeSlider() {
        Canvas& canvas = MakeCanvas("canvas");
        SceneObject* object = Place("slider", canvas.GetSceneObject(), {100, 100}, {400, 400});
        object->AddComponent<Image>();
        auto& slider = object->AddComponent<Slider>();
        slider.SetMaxValue(20.0f);
        slider.SetMinValue(10.0f);
        fill = Place("fill", *object, {0, 0}, {0, 0})->GetUiTransform();
        handle = Place("handle", *object, {0, 0}, {40, 40})->GetUiTransform();
        handle->SetPivot({0.5f, 0.5f});
        slider.fillRect = fill;
        slider.handleRect = handle;
        listening.Add(slider.onValueChanged.AddListener([this](float value) { heard.push_back(value); }));
        return slider;
    }

    // Leaves finger 0 down after the frame. A test that presses again must first queue a release.
    void Press(glm::vec2 at) {
        Pointers().QueuePress(0, at);
        Frame();
    }

    UiTransform* fill = nullptr;
    UiTransform* handle = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, PointerAndVisualsFollowTheDirection) {
    struct Case {
        SliderDirection direction;
        glm::vec2 press;  // a quarter of the way from the left and from the bottom
        float value;
        glm::vec2 fillMin, fillMax;
        glm::vec2 handleMin, handleMax;
    };
    // The slider spans 100..500 on both axes, so a press at 200 is (200 - 100) / 400 = 0.25 of the
    // way. That gives 10 + 0.25 * 10 = 12.5, or 17.5 when counted from the opposite end, where the
    // fill covers 0.25 to 1.
    const Case cases[] = {
        {SliderDirection::LeftToRight, {200, 200}, 12.5f, {0, 0}, {0.25f, 1}, {0.25f, 0}, {0.25f, 1}},
        {SliderDirection::RightToLeft, {200, 200}, 17.5f, {0.25f, 0}, {1, 1}, {0.25f, 0}, {0.25f, 1}},
        {SliderDirection::BottomToTop, {200, 200}, 12.5f, {0, 0}, {1, 0.25f}, {0, 0.25f}, {1, 0.25f}},
        {SliderDirection::TopToBottom, {200, 200}, 17.5f, {0, 0.25f}, {1, 1}, {0, 0.25f}, {1, 0.25f}},
    };
    Slider& slider = MakeSlider();
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        slider.SetDirection(c.direction);
        Press(c.press);
        EXPECT_FLOAT_EQ(slider.Value(), c.value);
        EXPECT_EQ(fill->AnchorMin(), c.fillMin);
        EXPECT_EQ(fill->AnchorMax(), c.fillMax);
        EXPECT_EQ(handle->AnchorMin(), c.handleMin);
        EXPECT_EQ(handle->AnchorMax(), c.handleMax);
        Pointers().QueueRelease(0, c.press);
        // At 15 the handle sits in the middle whatever the direction, covering 280..320 along the
        // axis. The next press at 200 then lands beside it; a press on the handle would leave the
        // value alone.
        slider.SetValue(15.0f);
        Frame();
    }
}

TEST_F(SliderTest, ValueIsClampedRoundedAndNeverNaN) {
    Slider& slider = MakeSlider();
    slider.SetValue(25.0f);
    EXPECT_EQ(slider.Value(), 20.0f);
    EXPECT_EQ(slider.NormalizedValue(), 1.0f);
    slider.SetValue(-3.0f);
    EXPECT_EQ(slider.Value(), 10.0f);

    slider.SetValue(14.6f);
    // NaN fails every ordered comparison, so clamping alone could let it through. The slider must
    // keep its last value and log a warning.
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider.Value(), 14.6f);
    EXPECT_TRUE(Logged(LogLevel::Warning, "NaN"));

    // Switching rounding on also rounds the value already held: 14.6 becomes 15 with no further
    // SetValue.
    slider.SetWholeNumbers(true);
    EXPECT_EQ(slider.Value(), 15.0f);
    slider.SetValue(12.4f);
    EXPECT_EQ(slider.Value(), 12.0f);
    slider.SetNormalizedValue(0.66f);  // 16.6
    EXPECT_EQ(slider.Value(), 17.0f);

    // A narrower range pulls the value in and says so.
    slider.SetMaxValue(16.0f);
    EXPECT_EQ(slider.Value(), 16.0f);
    EXPECT_EQ(heard.back(), 16.0f);
}

TEST_F(SliderTest, NotifiesOnlyOnAChange) {
    Slider& slider = MakeSlider();
    heard.clear();
    slider.SetValue(12.0f);
    slider.SetValue(12.0f);
    slider.SetValue(30.0f);
    slider.SetValue(40.0f);  // still the maximum
    slider.SetValueWithoutNotify(11.0f);
    // The second 12 changes nothing, 30 is clamped to 20 and heard, and 40 clamps to the same 20,
    // so it stays silent.
    EXPECT_EQ(heard, (std::vector<float>{12.0f, 20.0f}));
    EXPECT_EQ(slider.Value(), 11.0f);
    // A silent change still moves the visuals: (11 - 10) / 10 puts the fill's end at 0.1.
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.1f);
}

TEST_F(SliderTest, DragAlongTheHandleAreaSetsTheValue) {
    Slider& slider = MakeSlider();
    // The handle travels over an area inset by 50 on each side: x 150..450.
    SceneObject* area = Place("area", slider.GetSceneObject(), {50, 0}, {300, 400});
    // The handle's anchors now refer to the area, and pointer positions are measured along the
    // area instead of the whole slider.
    handle->SetParent(&area->GetTransform(), false);
    Frame();

    Press({150, 300});
    EXPECT_EQ(slider.Value(), 10.0f);
    // Drags follow the finger at once, without waiting for the drag threshold.
    Pointers().QueueMove(0, {153, 300});
    Frame();
    // 3 of the area's 300 pixels is 0.01 of the range, so the value rises by 0.1.
    EXPECT_FLOAT_EQ(slider.Value(), 10.1f);
    Pointers().QueueMove(0, {375, 300});
    Frame();
    // (375 - 150) / 300 = 0.75, hence 17.5. Measured over the slider's own 400 pixels it would be
    // 16.875.
    EXPECT_FLOAT_EQ(slider.Value(), 17.5f);
    Pointers().QueueMove(0, {900, 300});  // far past the end
    Pointers().QueueRelease(0, {900, 300});
    Frame();
    EXPECT_EQ(slider.Value(), 20.0f);
    EXPECT_EQ(handle->AnchorMin().x, 1.0f);
}

// Two fingers on one slider would pull the value back and forth between them every frame.
TEST_F(SliderTest, TheFirstFingerOwnsTheSliderUntilItLifts) {
    Slider& slider = MakeSlider();
    Press({150, 300});
    Pointers().QueueMove(0, {200, 300});
    Frame();
    const float held = slider.Value();
    // (200 - 100) / 400 = 0.25 of the range. The press at 150 was beside the handle, so no grab
    // offset is carried into the drag.
    EXPECT_FLOAT_EQ(held, 12.5f);

    Pointers().QueuePress(1, {450, 300});
    Frame();
    Pointers().QueueMove(1, {400, 300});
    Frame();
    // Had the second finger counted, its position at 400 would have given 17.5.
    EXPECT_FLOAT_EQ(slider.Value(), held) << "a second finger moves nothing";
    Pointers().QueueRelease(1, {400, 300});
    Frame();

    Pointers().QueueMove(0, {300, 300});
    Frame();
    EXPECT_FLOAT_EQ(slider.Value(), 15.0f) << "the first finger still moves it";
    Pointers().QueueRelease(0, {300, 300});
    Frame();

    Press({400, 300});
    EXPECT_FLOAT_EQ(slider.Value(), 17.5f) << "once lifted, the next finger takes it";
    Pointers().QueueRelease(0, {400, 300});
    Frame();
}

TEST_F(SliderTest, GrabbingTheHandleOffCentreDoesNotMoveIt) {
    Slider& slider = MakeSlider();
    slider.SetValue(15.0f);
    Frame();
    // The 40-wide handle is centred at x 300; press 15 right of its centre.
    Press({315, 300});
    // A press on the handle keeps its distance from the centre, here 15. Without that, the value
    // would jump to 10 + 215 / 400 * 10 = 15.375.
    EXPECT_EQ(slider.Value(), 15.0f);
    Pointers().QueueMove(0, {355, 300});
    Pointers().QueueRelease(0, {355, 300});
    Frame();
    // The finger at 355 less the offset of 15 puts the centre at 340, and (340 - 100) / 400 = 0.6
    // gives 16.
    EXPECT_FLOAT_EQ(slider.Value(), 16.0f);
}

TEST_F(SliderTest, NotInteractableIgnoresPointers) {
    Slider& slider = MakeSlider();
    slider.SetValue(15.0f);
    slider.interactable = false;
    Frame();
    // On an interactable slider this press and drag would end at (480 - 100) / 400 = 0.95, a value
    // of 19.5.
    Press({120, 120});
    Pointers().QueueMove(0, {480, 120});
    Pointers().QueueRelease(0, {480, 120});
    Frame();
    EXPECT_EQ(slider.Value(), 15.0f);
}

// Rounding to whole numbers must not carry the value out of a range whose ends are not whole.
TEST_F(SliderTest, AWholeNumberValueStaysInsideTheRange) {
    struct Case {
        float min, max;
        float set;  // NaN: a press at the slider's right end instead
        float value;
    };
    const float press = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0.5f, 2.5f, 2.5f, 2.0f},    {0.5f, 2.5f, 40.0f, 2.0f}, {0.5f, 2.5f, -4.0f, 1.0f},
        {0.5f, 2.5f, 1.6f, 2.0f},    {0.5f, 2.5f, press, 2.0f}, {-2.5f, -0.5f, -9.0f, -2.0f},
        {-2.5f, -0.5f, 0.0f, -1.0f}, {0.2f, 0.8f, 0.7f, 0.7f},  // no whole number inside: the clamped value
        {0.0f, 10.0f, 4.5f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " set " << c.set);
        TearDown();
        SetUp();
        Slider& slider = MakeSlider();
        slider.SetMinValue(c.min);
        slider.SetMaxValue(c.max);
        slider.SetWholeNumbers(true);
        Frame();
        heard.clear();
        if (std::isnan(c.set)) {
            Press({500, 300});
            Pointers().QueueRelease(0, {500, 300});
            Frame();
        } else {
            slider.SetValue(c.set);
        }
        EXPECT_FLOAT_EQ(slider.Value(), c.value);
        EXPECT_GE(slider.Value(), c.min);
        EXPECT_LE(slider.Value(), c.max);
        for (float heardValue : heard) {
            EXPECT_GE(heardValue, c.min);
            EXPECT_LE(heardValue, c.max);
        }
    }
}

}  // namespace
