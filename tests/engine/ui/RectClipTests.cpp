#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/ui/RectClip.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

class RectClipTest : public ui_test::UiTest {
protected:
    // The draw commands in drawing order, as kinds, and the clip rectangles pushed.
    void Draw() {
        DrawList list;
        SceneDrawer::Build(*engine, list);
        // A test may draw more than once, so results from the previous call must go first.
        kinds.clear();
        clips.clear();
        for (const DrawCommand* command : list.Sorted()) {
            kinds.push_back(command->kind);
            if (command->kind == DrawCommand::Kind::PushClip) clips.push_back(command->rect);
        }
    }

    std::vector<DrawCommand::Kind> kinds;
    std::vector<glm::vec4> clips;
};

using Kind = DrawCommand::Kind;

TEST_F(RectClipTest, ClipsItsChildrenButNotWhatFollows) {
    Canvas& canvas = MakeCanvas("canvas");
    SceneObject* mask = Place("mask", canvas.GetSceneObject(), {100, 200}, {300, 400});
    mask->AddComponent<RectClip>();
    // Spans x 50 to 550 and y 150 to 650, overhanging the mask on all four sides.
    Place("inside", *mask, {-50, -50}, {500, 500})->AddComponent<Image>();
    Place("after", canvas.GetSceneObject(), {0, 0}, {50, 50})->AddComponent<Image>();
    Frame();

    Draw();
    // The pop has to come before the second Rect, or the sibling "after" would be clipped too.
    EXPECT_EQ(kinds, (std::vector{Kind::PushClip, Kind::Rect, Kind::PopClip, Kind::Rect}));
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0], glm::vec4(100, 200, 300, 400));

    mask->GetComponent<RectClip>()->SetEnabled(false);
    Draw();
    EXPECT_EQ(kinds, (std::vector{Kind::Rect, Kind::Rect}));
}

TEST_F(RectClipTest, NestedMasksPushInsideEachOther) {
    Canvas& canvas = MakeCanvas("canvas");
    SceneObject* outer = Place("outer", canvas.GetSceneObject(), {0, 0}, {500, 500});
    outer->AddComponent<RectClip>();
    SceneObject* inner = Place("inner", *outer, {250, 250}, {500, 500});
    inner->AddComponent<RectClip>();
    Place("image", *inner, {0, 0}, {100, 100})->AddComponent<Image>();
    Frame();

    Draw();
    EXPECT_EQ(kinds, (std::vector{Kind::PushClip, Kind::PushClip, Kind::Rect, Kind::PopClip, Kind::PopClip}));
    // The inner rectangle reaches 750, past the outer edge at 500, yet is pushed whole: commands
    // carry each mask's own rectangle, not the intersection.
    EXPECT_EQ(clips, (std::vector{glm::vec4(0, 0, 500, 500), glm::vec4(250, 250, 500, 500)}));
}

TEST_F(RectClipTest, HitsOnlyInsideItsRectangle) {
    Canvas& canvas = MakeCanvas("canvas");
    SceneObject* mask = Place("mask", canvas.GetSceneObject(), {100, 100}, {200, 200});
    auto& rectMask = mask->AddComponent<RectClip>();
    // Sticks out of the mask to the right.
    MakeButton("wide", *mask, {0, 0}, {600, 200});
    Frame();

    Tap(0, {150, 150});
    // Within the button (x 100 to 700) but beyond the mask's right edge at 300, so no click is
    // added.
    Tap(0, {500, 150});
    EXPECT_EQ(clicked, (std::vector<std::string>{"wide"}));

    rectMask.SetEnabled(false);
    Tap(0, {500, 150});
    EXPECT_EQ(clicked, (std::vector<std::string>{"wide", "wide"}));
}

}  // namespace
