// What a scaled parent does to the text and rounded plates drawn under it: a popup scaling in,
// a pressed button shrinking.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

bool AnyNaN(const DrawCommand& command) {
    const float values[] = {command.rect.x, command.rect.y,   command.rect.z,   command.rect.w,
                            command.radius, command.fontSize, command.textScale};
    for (float value : values) {
        if (std::isnan(value)) return true;
    }
    return false;
}

// A card 600×400 at (100, 200) with a rounded plate, and a caption 500×100 placed (50, 100)
// inside it; the card scales about its lower-left corner.
class CanvasDrawerScaleTest : public ui_test::UiTest {
protected:
    // Corner radius 40 and font size 40 are the unscaled sizes that the tests multiply by the
    // expected scale.
    void SetUp() override {
        UiTest::SetUp();
        Canvas& canvas = MakeCanvas("canvas");
        card = Place("card", canvas.GetSceneObject(), {100, 200}, {600, 400});
        auto& plate = card->AddComponent<Image>();
        plate.shape = ImageShape::RoundedRect;
        plate.cornerRadius = 40.0f;
        SceneObject* caption = Place("caption", *card, {50, 100}, {500, 100});
        auto& text = caption->AddComponent<Text>();
        text.text = "Popups scale in";
        text.fontSize = 40;
        text.wrap = true;
    }

    // Returns the first command of the kind, or null if there is none; the scene has one plate and
    // one caption, so the first is the one meant. The pointer refers into the list, so fetch it
    // again after each Draw.
    const DrawCommand* Find(DrawCommand::Kind kind) const {
        for (const DrawCommand& command : list.Commands()) {
            if (command.kind == kind) return &command;
        }
        return nullptr;
    }

    // The frame must come first, so that the layout takes up a new scale or screen size before it
    // is drawn. Clearing the list keeps commands of an earlier draw from being found by Find.
    void Draw() {
        Frame();
        list.Clear();
        SceneDrawer::Build(*engine, list, sprites);
    }

    SceneObject* card = nullptr;
    DrawList list;
    SpriteRegistry sprites;
};

// Radius and font size have one number for two directions, so they follow the smaller of the
// card's x and y scales, while the rectangle follows each axis. With {0.8, 0.4} the font size is
// 40 * 0.4 = 16, but the caption measures 400 by 40.
TEST_F(CanvasDrawerScaleTest, TextAndCornersShrinkWithTheirParent) {
    struct Case {
        const char* what;
        int screenWidth, screenHeight;
        glm::vec3 cardScale;
        float canvasScale;  // screen pixels per reference unit
        float expected;     // the text's and the corners' share of their unscaled size
    };
    const Case cases[] = {
        {"unscaled", 1080, 1920, glm::vec3(1.0f), 1.0f, 1.0f},
        {"half way in", 1080, 1920, glm::vec3(0.5f), 1.0f, 0.5f},
        {"half way in on a half-sized screen", 540, 960, glm::vec3(0.5f), 0.5f, 0.5f},
        {"squeezed in one direction: the smaller scale", 1080, 1920, {0.8f, 0.4f, 1.0f}, 1.0f, 0.4f},
        {"overshooting", 1080, 1920, glm::vec3(1.06f), 1.0f, 1.06f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->SetScreenSize(c.screenWidth, c.screenHeight);
        card->GetTransform().SetLocalScale(c.cardScale);
        Draw();
        const DrawCommand* plate = Find(DrawCommand::Kind::Rect);
        const DrawCommand* text = Find(DrawCommand::Kind::Text);
        ASSERT_NE(plate, nullptr);
        ASSERT_NE(text, nullptr);
        // The canvas scale enters the sizes in pixels but not textScale. On the half-sized screen
        // the font size is 40 * 0.5 * 0.5 = 10 and textScale stays 0.5.
        const float k = c.canvasScale;
        EXPECT_NEAR(plate->radius, 40.0f * k * c.expected, 1e-3f);
        EXPECT_NEAR(text->fontSize, 40.0f * k * c.expected, 1e-3f);
        EXPECT_NEAR(text->textScale, c.expected, 1e-5f);
        // The caption's rectangle moves and shrinks with the card.
        EXPECT_NEAR(text->rect.x, (100.0f + 50.0f * c.cardScale.x) * k, 1e-2f);
        // The caption's offset inside the card shrinks, the card's own corner doesn't: 200 + 100 *
        // 0.4 = 240 in the squeezed case.
        EXPECT_NEAR(text->rect.y, (200.0f + 100.0f * c.cardScale.y) * k, 1e-2f);
        EXPECT_NEAR(text->rect.z, 500.0f * c.cardScale.x * k, 1e-2f);
        EXPECT_NEAR(text->rect.w, 100.0f * c.cardScale.y * k, 1e-2f);
    }
}

TEST_F(CanvasDrawerScaleTest, ScalesOfEveryParentBelowTheCanvasMultiply) {
    SceneObject* inner = Place("inner", *card, {0, 0}, {600, 400});
    // Puts the caption under two scaled parents, 0.5 and 0.8. Their product 0.4 gives font size
    // 16; taking just the nearest parent would give 32.
    card->GetTransform().Find("caption")->SetParent(&inner->GetTransform(), false);
    card->GetTransform().SetLocalScale(glm::vec3(0.5f));
    inner->GetTransform().SetLocalScale(glm::vec3(0.8f));
    Draw();
    const DrawCommand* text = Find(DrawCommand::Kind::Text);
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(text->fontSize, 40.0f * 0.4f, 1e-3f);
    EXPECT_NEAR(text->textScale, 0.4f, 1e-5f);
}

// One flat direction is enough to drop the text, because the smaller scale counts. The plate may
// still be drawn, but with numbers that aren't NaN.
TEST_F(CanvasDrawerScaleTest, AParentScaledToNothingDrawsNoTextAndNoNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        glm::vec3 scale;
    } cases[] = {
        {"zero", glm::vec3(0.0f)},
        {"zero in one direction", {1.0f, 0.0f, 1.0f}},
        {"NaN", glm::vec3(nan)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        card->GetTransform().SetLocalScale(c.scale);
        Draw();
        EXPECT_EQ(Find(DrawCommand::Kind::Text), nullptr);
        for (const DrawCommand& command : list.Commands()) EXPECT_FALSE(AnyNaN(command));
    }
    // Back from nothing, the text is drawn again at its size.
    card->GetTransform().SetLocalScale(glm::vec3(1.0f));
    // The last case left a NaN scale on the card, so this also shows that no NaN stays behind in
    // the layout.
    Draw();
    ASSERT_NE(Find(DrawCommand::Kind::Text), nullptr);
    EXPECT_NEAR(Find(DrawCommand::Kind::Text)->fontSize, 40.0f, 1e-3f);
}

}  // namespace
