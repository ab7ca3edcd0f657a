#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/ui/IUiDrawable.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

// Draws a circle before its children and a line after them.
class Wrapper : public Component, public IUiDrawable {
public:
    void DrawUi(const UiDrawContext& context) const override {
        // Each drawing call takes the next depth as it runs, so the order of the calls becomes the
        // order in which the commands are sorted.
        context.List().Circle({0, 0}, 5.0f * context.Scale(), Color::White(), context.NextDepth());
    }
    void DrawUiAfterChildren(const UiDrawContext& context) const override {
        context.List().Line({0, 0}, {1, 1}, 1.0f, Color::White(), context.NextDepth());
    }
};

// Lets hits through only left of x.
class LeftOnly : public Component, public IHitFilter {
public:
    explicit LeftOnly(float x) : x(x) {}
    // The comparison is strict: a hit exactly at x is refused.
    bool AllowsHitAt(glm::vec2 point) const override { return point.x < x; }
    float x;
};

class UiExtensionTest : public ui_test::UiTest {};

TEST_F(UiExtensionTest, OwnDrawingWrapsTheChildrenInDepthOrder) {
    Canvas& canvas = MakeCanvas("canvas");
    SceneObject* frame = Place("frame", canvas.GetSceneObject(), {0, 0}, {100, 100});
    frame->AddComponent<Wrapper>();
    Place("child", *frame, {10, 10}, {20, 20})->AddComponent<Image>();
    Frame();

    DrawList list;
    SceneDrawer::Build(*engine, list);
    std::vector<DrawCommand::Kind> kinds;
    for (const DrawCommand* command : list.Sorted()) kinds.push_back(command->kind);
    EXPECT_EQ(kinds, (std::vector{DrawCommand::Kind::Circle, DrawCommand::Kind::Rect, DrawCommand::Kind::Line}));

    frame->GetComponent<Wrapper>()->SetEnabled(false);
    SceneDrawer::Build(*engine, list);
    // The list held three commands before. A size of 1 means Build starts it afresh and a disabled
    // Wrapper draws neither before nor after the child.
    EXPECT_EQ(list.Size(), 1u);
}

TEST_F(UiExtensionTest, HitFilterAboveAGraphicVetoesItsHits) {
    Canvas& canvas = MakeCanvas("canvas");
    SceneObject* area = Place("area", canvas.GetSceneObject(), {0, 0}, {400, 400});
    MakeButton("inner", *area, {0, 0}, {400, 400});
    // The filter sits on the parent, which has no graphic itself, yet it decides for the button
    // below it.
    auto& filter = area->AddComponent<LeftOnly>(200.0f);
    Frame();

    Tap(0, {100, 100});
    Tap(0, {300, 100});
    EXPECT_EQ(clicked, (std::vector<std::string>{"inner"}));

    filter.SetEnabled(false);
    Tap(0, {300, 100});
    EXPECT_EQ(clicked, (std::vector<std::string>{"inner", "inner"}));
}

}  // namespace
