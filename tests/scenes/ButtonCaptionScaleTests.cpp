// A built button's caption while its press pulse shrinks the button.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "framework/animation/UIAnimationManager.h"
#include "scenes/UiBuilder.h"
#include "support/UiTestScene.h"

using namespace Veltrasko;

namespace {

// Every test starts with one finished button on a canvas. Draw rebuilds the draw list on request,
// so the scale on the transform can be held against what is drawn in that same frame.
class ButtonCaptionScaleTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine->SetScreenSize(540, 960);  // half the reference: 0.5 pixels a unit
        engine::SceneObject::Create("Managers")->AddComponent<UIAnimationManager>();
        engine::Canvas& canvas = MakeCanvas("canvas");
        button = UiBuilder::Element("Play", &canvas.GetTransform(), {0.5f, 0.5f}, {0, 0}, {460, 160});
        UiBuilder::Button(*button, "PLAY", {});
        Frames(2);
    }

    // The plate's and the caption's commands of this frame.
    void Draw(const engine::DrawCommand*& plate, const engine::DrawCommand*& caption) {
        // The list is reused, so the last frame's commands have to go first. Both pointers lead
        // into it and hold only until the next Draw.
        list.Clear();
        engine::SceneDrawer::Build(*engine, list, sprites);
        plate = caption = nullptr;
        // The last command of a kind wins, which is enough with a single button on the canvas. A
        // kind that was not drawn leaves its pointer null, and the test asserts on that before
        // reading it.
        for (const engine::DrawCommand& command : list.Commands()) {
            if (command.kind == engine::DrawCommand::Kind::Rect) plate = &command;
            if (command.kind == engine::DrawCommand::Kind::Text) caption = &command;
        }
    }

    engine::SceneObject* button = nullptr;
    engine::DrawList list;
    engine::SpriteRegistry sprites;
};

TEST_F(ButtonCaptionScaleTest, ACaptionShrinksWithItsPressedButtonAndComesBack) {
    const engine::Rect rect = button->GetUiTransform()->WorldRect();
    Tap(0, rect.Center());
    float smallest = 1.0f;
    for (int frame = 0; frame < 20; ++frame) {
        SCOPED_TRACE(frame);
        // Scale and commands are both read before Frame() moves the pulse on, so they describe the
        // same moment.
        const float scale = button->GetTransform().LocalScale().x;
        smallest = std::min(smallest, scale);
        const engine::DrawCommand* plate = nullptr;
        const engine::DrawCommand* caption = nullptr;
        Draw(plate, caption);
        ASSERT_NE(plate, nullptr);
        ASSERT_NE(caption, nullptr);
        // 44 units at 0.5 pixels a unit are 22 pixels at rest; at a scale of 0.9 the caption must
        // be 19.8 and the corner radius 16.2 instead of 18.
        EXPECT_NEAR(caption->fontSize, 44.0f * 0.5f * scale, 1e-3f);
        EXPECT_NEAR(plate->radius, 36.0f * 0.5f * scale, 1e-3f);
        // The caption's box stays on the plate.
        EXPECT_GE(caption->rect.x, plate->rect.x - 1e-3f);
        EXPECT_LE(caption->rect.x + caption->rect.z, plate->rect.x + plate->rect.z + 1e-3f);
        Frame();
    }
    // Without this the loop would also pass for a button that never moved, as every comparison
    // holds at scale 1.
    EXPECT_LT(smallest, 0.95f) << "the pulse shrank the button";
    // The pulse has to be over within the 20 frames of the loop.
    EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1.0f);
    const engine::DrawCommand* plate = nullptr;
    const engine::DrawCommand* caption = nullptr;
    Draw(plate, caption);
    ASSERT_NE(caption, nullptr);
    EXPECT_NEAR(caption->fontSize, 22.0f, 1e-3f);
}

}  // namespace
