#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

class UiTweensTest : public ui_test::UiTest {};

TEST_F(UiTweensTest, ColourAndFadesReachTheirTargetTouchingOnlyTheirChannel) {
    Canvas& canvas = MakeCanvas("canvas");
    SceneObject* panel = Place("panel", canvas.GetSceneObject(), {0, 0}, {100, 100});
    auto& image = panel->AddComponent<Image>();
    auto& group = panel->AddComponent<CanvasGroup>();
    SceneObject* label = Place("label", *panel, {0, 0}, {100, 100});
    auto& text = label->AddComponent<Text>();
    image.SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    text.SetColor(Color::Black());

    UiTweens::Fade(image, 0.0f, 0.5f);
    UiTweens::Color(text, Color(1.0f, 0.5f, 0.0f, 0.5f), 0.5f);
    UiTweens::Fade(group, 0.25f, 0.5f);
    engine->StepFor(0.25);
    const Color halfway = image.GetColor();
    // Bounds rather than an exact half, so the test does not depend on the easing curve.
    EXPECT_GT(halfway.a, 0.0f);
    EXPECT_LT(halfway.a, 1.0f);
    EXPECT_EQ(Color(halfway.r, halfway.g, halfway.b), Color(0.2f, 0.4f, 0.6f)) << "a fade leaves the colour alone";
    // 0.75 seconds in all, past the 0.5 duration, so each tween must stop exactly on its target.
    engine->StepFor(0.5);

    EXPECT_EQ(image.GetColor(), Color(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_EQ(text.GetColor(), Color(1.0f, 0.5f, 0.0f, 0.5f));
    EXPECT_FLOAT_EQ(group.alpha, 0.25f);
    // The text's own 0.5 times the parent group's 0.25, which is 0.125.
    EXPECT_FLOAT_EQ(text.EffectiveAlpha(), 0.5f * 0.25f);
}

}  // namespace
