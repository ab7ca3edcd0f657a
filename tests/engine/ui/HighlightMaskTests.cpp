#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/ui/HighlightMask.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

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

// The veil and its rim are one holed shape: pieces laid edge to edge each soften their shared
// edges, and where two meet the accelerated renderer draws a dark line.
TEST_F(HighlightMaskTest, VeilIsOneHoledShapeOverItsRectangle) {
    struct Case {
        const char* name;
        glm::ivec2 screen;
        glm::vec4 hole;          // padding included, screen pixels
        float radius, softness;  // scaled with the canvas
    };
    const Case cases[] = {
        {"reference screen", {1080, 1920}, {380, 780, 240, 140}, 24, 24},
        {"twice the pixels", {2160, 3840}, {760, 1560, 480, 280}, 48, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->SetScreenSize(c.screen.x, c.screen.y);
        Frame();
        std::vector<const DrawCommand*> veils;
        const DrawList list = Drawn();
        for (const DrawCommand& command : list.Commands()) {
            EXPECT_NE(command.kind, DrawCommand::Kind::Polygon);
            EXPECT_NE(command.kind, DrawCommand::Kind::PushClip);
            if (command.kind == DrawCommand::Kind::HoledRect) veils.push_back(&command);
        }
        ASSERT_EQ(veils.size(), 1u);
        const DrawCommand& veil = *veils[0];
        EXPECT_EQ(veil.rect, glm::vec4(0, 0, c.screen.x, c.screen.y));
        EXPECT_EQ(veil.a, glm::vec2(c.hole.x, c.hole.y));
        EXPECT_EQ(veil.b, glm::vec2(c.hole.x + c.hole.z, c.hole.y + c.hole.w));
        EXPECT_FLOAT_EQ(veil.radius, c.radius);
        EXPECT_FLOAT_EQ(veil.thickness, c.softness);
        EXPECT_FLOAT_EQ(veil.color.a, 0.7f);
    }

    // A corner radius larger than the hole is held to half its short side.
    mask->cornerRadius = 500;
    engine->SetScreenSize(1080, 1920);
    Frame();
    const DrawList rounder = Drawn();
    for (const DrawCommand& command : rounder.Commands()) {
        if (command.kind == DrawCommand::Kind::HoledRect) {
            EXPECT_FLOAT_EQ(command.radius, 70.0f);
        }
    }

    // Without a hole the veil is one plain rectangle.
    mask->ClearHole();
    const DrawList whole = Drawn();
    ASSERT_EQ(whole.Size(), 3u);  // the two buttons and one plain veil
    EXPECT_EQ(whole.Commands()[2].kind, DrawCommand::Kind::Rect);
    EXPECT_EQ(whole.Commands()[2].rect, glm::vec4(0, 0, 1080, 1920));
}

}  // namespace
