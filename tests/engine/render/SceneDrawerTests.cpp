#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/IDrawable.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

// A world object that draws one circle whose radius names it.
class Dot : public Component, public IDrawable {
public:
    explicit Dot(float radius) : radius(radius) {}
    void Draw(DrawList& list) override { list.Circle({0, 0}, radius, Color::White(), 500.0f); }
    float radius;
};

// Keeps the order of the command list and skips other kinds, so the result shows both which dots
// were drawn and in what order.
std::vector<float> CircleRadii(const DrawList& list) {
    std::vector<float> radii;
    for (const auto& command : list.Commands()) {
        if (command.kind == DrawCommand::Kind::Circle) radii.push_back(command.radius);
    }
    return radii;
}

// GoogleTest constructs a new fixture for each test, so neither commands nor registered sprites
// carry over from one test to the next. Within a test the list is reused from build to build.
class SceneDrawerTest : public ui_test::UiTest {
protected:
    DrawList list;
    SpriteRegistry sprites;
};

TEST_F(SceneDrawerTest, DrawsActiveEnabledDrawablesInCreationOrder) {
    SceneObject* first = SceneObject::Create("first");
    first->AddComponent<Dot>(1.0f);
    SceneObject* hidden = SceneObject::Create("hidden");
    hidden->AddComponent<Dot>(2.0f);
    SceneObject* second = SceneObject::Create("second");
    // Only this component is switched off later. Its object stays active, so the other dot on the
    // same object, radius 4, must still be drawn.
    auto& switchedOff = second->AddComponent<Dot>(3.0f);
    second->AddComponent<Dot>(4.0f);
    // The child is never deactivated itself. It drops out because its parent is inactive, which
    // shows that the drawer goes by the state of the whole parent chain.
    SceneObject* child = SceneObject::Create("child", &hidden->GetTransform());
    child->AddComponent<Dot>(5.0f);
    hidden->SetActive(false);
    switchedOff.SetEnabled(false);
    Frame();

    SceneDrawer::Build(*engine, list, sprites);
    // Of the five dots, 2 and 5 go with the hidden object and 3 with its disabled component, which
    // leaves 1 and 4 in the order they were created.
    EXPECT_EQ(CircleRadii(list), (std::vector<float>{1.0f, 4.0f}));
    // A second build replaces the first frame's commands.
    SceneDrawer::Build(*engine, list, sprites);
    // Appending instead of replacing would give four circles here.
    EXPECT_EQ(CircleRadii(list).size(), 2u);
}

TEST_F(SceneDrawerTest, CanvasElementsFollowHierarchyThenSortingOrder) {
    // The canvas with the higher sorting order is created first, so creation order alone would
    // give the wrong result: bottom has to be drawn before top.
    Canvas& top = MakeCanvas("top", 5);
    Canvas& bottom = MakeCanvas("bottom", 0);
    SceneObject* a = Place("a", top.GetSceneObject(), {0, 0}, {10, 10});
    a->AddComponent<Image>().SetColor(Color(1, 0, 0));
    // Placed under a, not beside it. A depth-first walk reaches b before a's sibling c, while a
    // walk level by level would give a, c, b.
    SceneObject* b = Place("b", *a, {0, 0}, {10, 10});
    b->AddComponent<Image>().SetColor(Color(0, 1, 0));
    SceneObject* c = Place("c", top.GetSceneObject(), {0, 0}, {10, 10});
    c->AddComponent<Image>().SetColor(Color(0, 0, 1));
    SceneObject* d = Place("d", bottom.GetSceneObject(), {0, 0}, {10, 10});
    d->AddComponent<Image>().SetColor(Color(1, 1, 1));
    SceneObject* off = Place("off", bottom.GetSceneObject(), {0, 0}, {10, 10});
    off->AddComponent<Image>();
    off->SetActive(false);
    Frame();

    SceneDrawer::Build(*engine, list, sprites);
    std::vector<std::string> order;
    for (const DrawCommand* command : list.Sorted()) {
        const Color& k = command->color;
        // Turns the colour back into the element's name. White has to be tested first, because its
        // red and green are also 1 and it would otherwise be taken for a.
        order.push_back(k.r == 1 && k.g == 1 ? "d" : k.r == 1 ? "a" : k.g == 1 ? "b" : "c");
        EXPECT_GE(command->depth, CanvasDrawer::kBaseDepth);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"d", "a", "b", "c"}));
}

TEST_F(SceneDrawerTest, CanvasGroupsMultiplyTheAlpha) {
    struct Case {
        float outer, inner, color;
        bool ignoreParents;
        float drawn;
    };
    // The drawn alpha is the product of the groups and the image's own colour: 0.5 x 0.5 x 0.8 =
    // 0.2. In the last row the inner group ignores its parents, so the outer 0.5 is left out and
    // 0.5 x 1.0 = 0.5 remains instead of 0.25.
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f, false, 1.0f},
        {0.5f, 1.0f, 1.0f, false, 0.5f},
        {0.5f, 0.5f, 0.8f, false, 0.2f},
        {0.5f, 0.5f, 1.0f, true, 0.5f},
    };
    Canvas& canvas = MakeCanvas("canvas");
    SceneObject* panel = Place("panel", canvas.GetSceneObject(), {0, 0}, {100, 100});
    // The panel has a group but no image, so the icon accounts for the single command expected in
    // each build.
    auto& outer = panel->AddComponent<CanvasGroup>();
    SceneObject* icon = Place("icon", *panel, {0, 0}, {10, 10});
    auto& inner = icon->AddComponent<CanvasGroup>();
    auto& image = icon->AddComponent<Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outer << " x " << c.inner << " x " << c.color);
        outer.alpha = c.outer;
        inner.alpha = c.inner;
        inner.ignoreParentGroups = c.ignoreParents;
        image.SetColor(Color(1, 1, 1, c.color));
        SceneDrawer::Build(*engine, list, sprites);
        ASSERT_EQ(list.Size(), 1u);
        EXPECT_NEAR(list.Commands()[0].color.a, c.drawn, 1e-5f);
    }
    // A fully transparent branch draws nothing at all.
    outer.alpha = 0.0f;
    // The last case left this flag set. It must be cleared, or the outer group's zero alpha would
    // not reach the icon and the icon would still be drawn.
    inner.ignoreParentGroups = false;
    SceneDrawer::Build(*engine, list, sprites);
    EXPECT_EQ(list.Size(), 0u);
}

TEST_F(SceneDrawerTest, FilledImagesShowTheirShare) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        glm::vec4 shown;
    };
    // The expected rectangle is x, y, width, height. A quarter of the 400 width is 100, starting
    // at x = 100 for origin 0 and at 100 + 400 - 100 = 400 for origin 1. Half of the 50 height is
    // 25, so vertical origin 1 starts at y = 200 + 25 = 225.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {100, 200, 100, 50}},
        {FillMethod::Horizontal, 1, 0.25f, {400, 200, 100, 50}},
        {FillMethod::Vertical, 0, 0.5f, {100, 200, 400, 25}},
        {FillMethod::Vertical, 1, 0.5f, {100, 225, 400, 25}},
        {FillMethod::Horizontal, 0, 1.0f, {100, 200, 400, 50}},
    };
    Canvas& canvas = MakeCanvas("canvas");
    SceneObject* bar = Place("bar", canvas.GetSceneObject(), {100, 200}, {400, 50});
    auto& image = bar->AddComponent<Image>();
    image.imageType = ImageType::Filled;
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " origin " << c.origin << " " << c.amount);
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.SetFillAmount(c.amount);
        SceneDrawer::Build(*engine, list, sprites);
        ASSERT_EQ(list.Size(), 1u);
        const DrawCommand& command = list.Commands()[0];
        EXPECT_EQ(command.kind, DrawCommand::Kind::Rect);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(command.rect[i], c.shown[i], 1e-3f) << i;
    }
    // An empty fill leaves out the command altogether instead of emitting a rectangle of zero
    // width.
    image.SetFillAmount(0.0f);
    SceneDrawer::Build(*engine, list, sprites);
    EXPECT_EQ(list.Size(), 0u);
}

TEST_F(SceneDrawerTest, RadialFillCoversItsAngle) {
    Canvas& canvas = MakeCanvas("canvas");
    SceneObject* dial = Place("dial", canvas.GetSceneObject(), {0, 0}, {100, 100});
    auto& image = dial->AddComponent<Image>();
    image.imageType = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    image.fillOrigin = 2;  // top
    image.fillClockwise = true;
    image.SetFillAmount(0.25f);
    Frame();
    SceneDrawer::Build(*engine, list, sprites);
    ASSERT_EQ(list.Size(), 1u);
    const auto& points = list.Commands()[0].points;
    // The centre and two points on the edge are the least that can enclose an area. The check is
    // fatal because the lines below index into the points.
    ASSERT_GE(points.size(), 3u);
    // From the centre, a quarter clockwise from the top sweeps the top-right quadrant.
    EXPECT_NEAR(points[0].x, 50, 1e-3f);
    EXPECT_NEAR(points[0].y, 50, 1e-3f);
    for (size_t i = 1; i < points.size(); ++i) {
        EXPECT_GE(points[i].x, 50 - 1e-3f);
        EXPECT_GE(points[i].y, 50 - 1e-3f);
    }
    // The order of the points matters as well: the first one after the centre is the middle of the
    // top edge and the last is the middle of the right edge. Top is y = 100, so y grows upwards
    // here.
    EXPECT_NEAR(points[1].x, 50, 1e-3f);
    EXPECT_NEAR(points[1].y, 100, 1e-3f);
    EXPECT_NEAR(points.back().x, 100, 1e-3f);
    EXPECT_NEAR(points.back().y, 50, 1e-3f);
}

TEST_F(SceneDrawerTest, TextSizeAndRoundedCornersScaleWithTheCanvas) {
    struct Case {
        int width, height;
        float scale;
    };
    // All three screens have the same proportions, so width and height give the same scale: 540 /
    // 1080 and 960 / 1920 are both 0.5. The expected scale is 1 at 1080 x 1920.
    const Case cases[] = {{1080, 1920, 1.0f}, {540, 960, 0.5f}, {2160, 3840, 2.0f}};
    Canvas& canvas = MakeCanvas("canvas");
    SceneObject* label = Place("label", canvas.GetSceneObject(), {0, 0}, {400, 100});
    auto& rounded = label->AddComponent<Image>();
    rounded.shape = ImageShape::RoundedRect;
    rounded.cornerRadius = 20.0f;
    SceneObject* caption = Place("caption", *label, {0, 0}, {400, 100});
    auto& text = caption->AddComponent<Text>();
    text.text = "Moves <b>12</b>";
    text.fontSize = 40;
    text.bold = true;
    text.alignment = TextAlignment::Right;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine->SetScreenSize(c.width, c.height);
        Frame();
        SceneDrawer::Build(*engine, list, sprites);
        ASSERT_EQ(list.Size(), 2u);
        // The label's image comes first and its child caption second, since a parent is drawn
        // before its children. A scale of 0.5 turns the corner radius of 20 into 10.
        EXPECT_NEAR(list.Commands()[0].radius, 20.0f * c.scale, 1e-3f);
        const DrawCommand& drawn = list.Commands()[1];
        EXPECT_EQ(drawn.kind, DrawCommand::Kind::Text);
        // The markup tags are removed from the drawn string, and only the words between and around
        // them remain.
        EXPECT_EQ(drawn.text, "Moves 12");
        EXPECT_NEAR(drawn.fontSize, 40.0f * c.scale, 1e-3f);
        EXPECT_NEAR(drawn.rect.z, 400.0f * c.scale, 1e-3f);
        EXPECT_TRUE(drawn.bold);
        EXPECT_EQ(drawn.align, TextAlign::Right);
        // The single alignment value covers both axes: Right means right-aligned horizontally and
        // centred vertically.
        EXPECT_EQ(drawn.valign, TextVAlign::Middle);
    }
}

TEST_F(SceneDrawerTest, SpritesDrawTheirRegisteredShapesOrFallBack) {
    // The callback gets the element's rectangle as x, y, width, height and draws its diagonal. For
    // the known image that line runs from (0, 0) to (0 + 40, 0 + 40).
    sprites.Register("check", [](DrawList& into, const glm::vec4& rect, const Color& tint, float depth) {
        into.Line({rect.x, rect.y}, {rect.x + rect.z, rect.y + rect.w}, 3.0f, tint, depth);
    });
    Canvas& canvas = MakeCanvas("canvas");
    SceneObject* known = Place("known", canvas.GetSceneObject(), {0, 0}, {40, 40});
    auto& knownImage = known->AddComponent<Image>();
    knownImage.sprite = "check";
    knownImage.SetColor(Color(0, 1, 0));
    SceneObject* unknown = Place("unknown", canvas.GetSceneObject(), {50, 0}, {40, 40});
    // No shape is registered under this name, so the drawer falls back to a sprite command that
    // carries the name, and the element is not lost.
    unknown->AddComponent<Image>().sprite = "nowhere";
    Frame();
    SceneDrawer::Build(*engine, list, sprites);
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list.Commands()[0].kind, DrawCommand::Kind::Line);
    EXPECT_EQ(list.Commands()[0].color.g, 1.0f);
    EXPECT_EQ(list.Commands()[0].b, glm::vec2(40, 40));
    EXPECT_EQ(list.Commands()[1].kind, DrawCommand::Kind::Sprite);
    EXPECT_EQ(list.Commands()[1].name, "nowhere");
}

}  // namespace
