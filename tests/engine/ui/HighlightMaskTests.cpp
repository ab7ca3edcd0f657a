#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/ui/HighlightMask.h"

using namespace engine;

namespace {

bool InsidePolygon(const std::vector<glm::vec2>& points, glm::vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const glm::vec2 a = points[i], b = points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// The alpha the veil's black shapes lay over a point, added up.
float Coverage(const DrawList& list, glm::vec2 p) {
    float alpha = 0.0f;
    for (const DrawCommand& command : list.Commands()) {
        if (command.color.r != 0.0f || command.color.g != 0.0f || command.color.b != 0.0f) continue;
        const glm::vec4& r = command.rect;
        if (command.kind == DrawCommand::Kind::Rect && p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w) {
            alpha += command.color.a;
        } else if (command.kind == DrawCommand::Kind::Polygon && InsidePolygon(command.points, p)) {
            alpha += command.color.a;
        }
    }
    return alpha;
}

class HighlightMaskTest : public ui_test::UiTest {
protected:
    // A 200 x 100 target button at (400, 800), another button at (100, 100),
    // and a veil over the whole screen above both with a hole 20 around the target.
    void SetUp() override {
        UiTest::SetUp();
        Canvas& canvas = MakeCanvas("canvas");
        target = &MakeButton("target", canvas.GetSceneObject(), {400, 800}, {200, 100});
        MakeButton("other", canvas.GetSceneObject(), {100, 100});
        mask = &Place("veil", canvas.GetSceneObject(), {0, 0}, {1080, 1920})->AddComponent<HighlightMask>();
        mask->target = target->GetUiTransform();
        mask->padding = 20;
        mask->cornerRadius = 24;
        mask->softness = 24;
        Frame();
    }

    DrawList Drawn() {
        DrawList list;
        SceneDrawer::Build(*engine, list);
        return list;
    }

    Button* target = nullptr;
    HighlightMask* mask = nullptr;
};

TEST_F(HighlightMaskTest, TapsPassOnlyThroughTheHole) {
    struct Case {
        glm::vec2 at;
        bool veilTakesIt;
        std::vector<std::string> clicked;
    };
    const Case cases[] = {
        {{500, 850}, false, {"target"}},  // on the target
        {{390, 790}, false, {}},          // in the padding around it
        {{370, 850}, true, {}},           // just outside the hole
        {{200, 200}, true, {}},           // on the other button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        clicked.clear();
        EXPECT_EQ(mask->HitTest(c.at), c.veilTakesIt);
        Tap(0, c.at);
        EXPECT_EQ(clicked, c.clicked);
    }

    // Without a hole the veil takes everything; a rectangle makes one again.
    clicked.clear();
    mask->ClearHole();
    Tap(0, {500, 850});
    mask->SetHole({100, 100, 200, 200});
    Tap(0, {200, 200});
    EXPECT_EQ(clicked, (std::vector<std::string>{"other"}));

    // A hidden target leaves no hole.
    mask->target = target->GetUiTransform();
    target->GetSceneObject().SetActive(false);
    EXPECT_FALSE(mask->HoleRect().has_value());
}

TEST_F(HighlightMaskTest, PaddingScalesWithTheCanvas) {
    engine->SetScreenSize(2160, 3840);
    Frame();
    const Rect hole = *mask->HoleRect();
    EXPECT_FLOAT_EQ(hole.x, 760.0f);
    EXPECT_FLOAT_EQ(hole.width, 480.0f);
}

TEST_F(HighlightMaskTest, VeilCoversAroundTheHoleWithAFeatheredRim) {
    const DrawList list = Drawn();
    // The hole is 380..620 x 780..920; the rim reaches 24 further out.
    const glm::vec2 plain[] = {
        {100, 1500}, {100, 850}, {900, 850}, {500, 100},  // the four bands
        {642, 942}, {358, 758},                             // past the rim's rounded corners
        {0, 0}, {1080, 1920},                               // the screen's corners
    };
    for (const glm::vec2& p : plain) EXPECT_NEAR(Coverage(list, p), 0.7f, 1e-4f) << p.x << "," << p.y;
    EXPECT_EQ(Coverage(list, {500, 850}), 0.0f);
    EXPECT_EQ(Coverage(list, {385, 900}), 0.0f);  // inside the hole near a straight edge

    // Across the rim the veil rises step by small step, never to full.
    float previous = 0.0f;
    for (float out : {1.5f, 4.5f, 7.5f, 10.5f, 13.5f, 16.5f, 19.5f, 22.5f}) {
        const float alpha = Coverage(list, {620 + out, 870});
        // The same distance out from a rounded corner (its arc is centred at 596, 896) reads the same.
        const float diagonal = (24.0f + out) * 0.70710678f;
        EXPECT_FLOAT_EQ(Coverage(list, {596 + diagonal, 896 + diagonal}), alpha) << out;
        EXPECT_GT(alpha, previous) << out;
        EXPECT_LT(alpha, 0.7f) << out;
        EXPECT_LT(alpha - previous, 0.15f) << out;
        previous = alpha;
    }
    // The hole's own corners are rounded, so its very corner is already veiled a little.
    EXPECT_GT(Coverage(list, {381, 781}), 0.0f);

    mask->ClearHole();
    const DrawList whole = Drawn();
    ASSERT_EQ(whole.Size(), 3u);  // the two buttons and one plain veil
    EXPECT_NEAR(Coverage(whole, {500, 850}), 0.7f, 1e-4f);
}

}  // namespace
