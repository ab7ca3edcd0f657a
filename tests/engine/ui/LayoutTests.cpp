#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ColumnLayout.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutSize.h"
#include "engine/ui/RowLayout.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

class LayoutTest : public ui_test::UiTest {
protected:
    // A group of the given size with its lower-left corner at the screen origin.
    template <class Group>
    Group& MakeGroup(glm::vec2 size) {
        // Kept so that a loop can destroy the canvas and the group below it in one go.
        canvas = &MakeCanvas("canvas");
        return Place("group", canvas->GetSceneObject(), {0, 0}, size)->AddComponent<Group>();
    }

    // Children start at the group's corner, so any other position they end up with was given by
    // the layout.
    SceneObject* Child(Component& group, glm::vec2 size, const std::string& name = "child") {
        return Place(name, group.GetSceneObject(), {0, 0}, size);
    }

    static void ExpectRect(const SceneObject* object, Rect expected) {
        const Rect actual = object->GetUiTransform()->WorldRect();
        const std::string shown = object->name + ": " + std::to_string(actual.x) + "," + std::to_string(actual.y) +
                                  " " + std::to_string(actual.width) + "x" + std::to_string(actual.height);
        EXPECT_NEAR(actual.x, expected.x, 0.01f) << shown;
        EXPECT_NEAR(actual.y, expected.y, 0.01f) << shown;
        EXPECT_NEAR(actual.width, expected.width, 0.01f) << shown;
        EXPECT_NEAR(actual.height, expected.height, 0.01f) << shown;
    }

    Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, ColumnKeepsPaddingAndSpacingAndAlignsItsChildren) {
    struct Case {
        TextAlignment alignment;
        Rect first, second;
    };
    // 600 x 800, padding left 10 right 20 top 30 bottom 40, spacing 5; children keep their sizes.
    const Case cases[] = {
        {TextAlignment::TopLeft, {10, 720, 100, 50}, {10, 655, 200, 60}},
        {TextAlignment::Center, {245, 412.5f, 100, 50}, {195, 347.5f, 200, 60}},
        {TextAlignment::BottomRight, {480, 105, 100, 50}, {380, 40, 200, 60}},
    };
    auto& group = MakeGroup<ColumnLayout>({600, 800});
    group.padding = {10, 20, 30, 40};
    group.spacing = 5;
    // With control and expansion both off, the group only moves its children, so alignment is what
    // decides where the spare room goes.
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    SceneObject* first = Child(group, {100, 50}, "first");
    SceneObject* second = Child(group, {200, 60}, "second");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        group.childAlignment = c.alignment;
        Frame();
        // Centred, the block is 50 + 5 + 60 = 115 high in an inner height of 730, so it starts at
        // 40 + 307.5 = 347.5 with the second child, and the first sits at 347.5 + 60 + 5 = 412.5.
        // Across, the first is at 10 + (570 - 100) / 2 = 245.
        ExpectRect(first, c.first);
        ExpectRect(second, c.second);
    }
}

TEST_F(LayoutTest, RowSharesSpareRoomByFlexibleSize) {
    auto& group = MakeGroup<RowLayout>({600, 100});
    group.spacing = 10;
    SceneObject* a = Child(group, {100, 40}, "a");
    SceneObject* b = Child(group, {100, 40}, "b");
    SceneObject* c = Child(group, {100, 40}, "c");
    Frame();
    // Force expand makes everyone flexible: (600 - 20) / 3 each, full height.
    ExpectRect(a, {0, 0, 193.333f, 100});
    // Starts one width and one gap along: 193.333 + 10.
    ExpectRect(b, {203.333f, 0, 193.333f, 100});
    ExpectRect(c, {406.667f, 0, 193.333f, 100});

    // Only b is flexible now; the others go back to the widths they came with.
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    // `b` takes what the others leave: 600 - 20 of spacing - 200 = 380.
    b->AddComponent<LayoutSize>().flexibleWidth = 1;
    Frame();
    // The 193.333 written in the first pass must not have become the child's own width. At y, 100
    // - 40 = 60 puts it against the top edge.
    ExpectRect(a, {0, 60, 100, 40});
    ExpectRect(b, {110, 60, 380, 40});
    ExpectRect(c, {500, 60, 100, 40});

    // Reversal swaps the order along the row, while `b` keeps its flexible share between the other
    // two.
    group.reverseArrangement = true;
    Frame();
    ExpectRect(c, {0, 60, 100, 40});
    ExpectRect(a, {500, 60, 100, 40});
}

TEST_F(LayoutTest, RaisingAndLoweringMinWidthRelaysTheBar) {
    auto& bar = MakeGroup<RowLayout>({1080, 200});
    bar.childAlignment = TextAlignment::Center;
    bar.childForceExpandWidth = false;
    bar.childControlHeight = false;
    std::vector<SceneObject*> buttons;
    std::vector<LayoutSize*> elements;
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(Child(bar, {150, 150}, "button" + std::to_string(i)));
        elements.push_back(&buttons.back()->AddComponent<LayoutSize>());
        // The minimum exceeds the child's own 150, so it sets the width.
        elements.back()->minWidth = 200;
    }
    Frame();
    // Three times 200 leaves 480 of 1080, half of it on the left: 240. Height is not controlled,
    // so 150 stays, centred at (200 - 150) / 2 = 25.
    ExpectRect(buttons[0], {240, 25, 200, 150});
    ExpectRect(buttons[2], {640, 25, 200, 150});

    elements[1]->minWidth = 400;
    Frame();
    // The bar now needs 800, so it starts at (1080 - 800) / 2 = 140 and the wide button pushes the
    // last one to 740.
    ExpectRect(buttons[0], {140, 25, 200, 150});
    ExpectRect(buttons[1], {340, 25, 400, 150});
    ExpectRect(buttons[2], {740, 25, 200, 150});

    // Lowering has to work too: if the layout took the 400 it wrote itself for the button's own
    // width, the button would stay wide.
    elements[1]->minWidth = 200;
    Frame();
    ExpectRect(buttons[1], {440, 25, 200, 150});
}

TEST_F(LayoutTest, ShortOfRoomChildrenShrinkTowardTheirMinimum) {
    // Two children ask for 100 to 200 each. A width of 300 is halfway between 200 and 400, giving
    // 150; 500 leaves 100 unused, as nothing is flexible; 150 is below both minimums, so they stay
    // 100 and overflow.
    const float cases[][2] = {{300, 150}, {500, 200}, {150, 100}};  // group width, each child's width
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        auto& group = MakeGroup<RowLayout>({c[0], 100});
        group.childForceExpandWidth = false;
        for (int i = 0; i < 2; ++i) {
            auto& element = Child(group, {50, 50})->AddComponent<LayoutSize>();
            element.minWidth = 100;
            element.preferredWidth = 200;
        }
        // Lays out without running a frame, so the sizes come from this call alone.
        Layout::RebuildNow(*group.GetUiTransform());
        // With no spacing, the second child's x equals the first one's width, so this rectangle
        // checks both.
        ExpectRect(group.GetSceneObject().ChildObject(1), {c[1], 0, c[1], 100});
        Destroy(&canvas->GetSceneObject());
        Frame();
    }
}

TEST_F(LayoutTest, InactiveAndIgnoredChildrenTakeNoPlace) {
    auto& group = MakeGroup<ColumnLayout>({300, 600});
    group.spacing = 10;
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    SceneObject* a = Child(group, {100, 100}, "a");
    SceneObject* b = Child(group, {100, 100}, "b");
    SceneObject* c = Child(group, {100, 100}, "c");
    SceneObject* loose = Place("loose", group.GetSceneObject(), {150, 20}, {50, 50});
    loose->AddComponent<LayoutSize>().ignoreLayout = true;
    // Inactive, `b` must give up its gap as well as its height.
    b->SetActive(false);
    Frame();
    // The top child sits at 600 - 100 = 500 and `c` follows directly at 500 - 10 - 100 = 390, as
    // if `b` were absent.
    ExpectRect(a, {0, 500, 100, 100});
    ExpectRect(c, {0, 390, 100, 100});
    ExpectRect(loose, {150, 20, 50, 50});

    b->SetActive(true);
    loose->GetComponent<LayoutSize>()->ignoreLayout = false;
    Frame();
    // Back in the column, `b` takes the 390 slot and pushes `c` to 280. `loose` follows at 280 -
    // 10 - 50 = 220 and loses its x of 150 to the alignment.
    ExpectRect(b, {0, 390, 100, 100});
    ExpectRect(c, {0, 280, 100, 100});
    ExpectRect(loose, {0, 220, 50, 50});
}

TEST_F(LayoutTest, LaysOutAgainOnlyAfterSomethingItDependsOnChanged) {
    struct Case {
        const char* what;
        std::function<void(RowLayout&, SceneObject& child)> change;
    };
    const Case cases[] = {
        {"spacing", [](RowLayout& g, SceneObject&) { g.spacing = 7; }},
        {"padding", [](RowLayout& g, SceneObject&) { g.padding.left = 3; }},
        {"alignment", [](RowLayout& g, SceneObject&) { g.childAlignment = TextAlignment::BottomRight; }},
        {"min width", [](RowLayout&, SceneObject& c) { c.GetComponent<LayoutSize>()->minWidth = 250; }},
        {"ignored", [](RowLayout&, SceneObject& c) { c.GetComponent<LayoutSize>()->ignoreLayout = true; }},
        {"element off", [](RowLayout&, SceneObject& c) { c.GetComponent<LayoutSize>()->SetEnabled(false); }},
        {"deactivated", [](RowLayout&, SceneObject& c) { c.SetActive(false); }},
        {"new child",
         [](RowLayout& g, SceneObject&) {
             Place("new", g.GetSceneObject(), {0, 0}, {10, 10});
         }},
        {"reordered", [](RowLayout&, SceneObject& c) { c.GetTransform().SetAsLastSibling(); }},
        {"resized child",
         [](RowLayout&, SceneObject& c) {
             c.GetUiTransform()->SetSizeDelta({5, 5});
         }},
        {"resized group",
         [](RowLayout& g, SceneObject&) {
             g.GetUiTransform()->SetSizeDelta({700, 100});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& group = MakeGroup<RowLayout>({600, 100});
        SceneObject* first = Child(group, {100, 100}, "first");
        first->AddComponent<LayoutSize>().minWidth = 120;
        Child(group, {100, 100}, "second");
        Frame();
        Frame();
        EXPECT_FALSE(group.NeedsLayout());
        c.change(group, *first);
        EXPECT_TRUE(group.NeedsLayout());
        Frame();
        EXPECT_FALSE(group.NeedsLayout());
        Destroy(&canvas->GetSceneObject());
        Frame();
    }
}

TEST_F(LayoutTest, GridFillsCellsFromItsStartCorner) {
    using Grid = GridLayout;
    struct Case {
        Grid::Constraint constraint;
        Grid::Corner corner;
        Grid::Axis axis;
        std::vector<glm::ivec2> cells;  // column, row from the top-left of the block
        float preferredHeight;
    };
    // Five 100 x 100 cells, 10 apart, in a 450 x 800 group.
    const Case cases[] = {
        {Grid::Constraint::FixedColumnCount,
         Grid::Corner::UpperLeft,
         Grid::Axis::Horizontal,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}},
         320},
        {Grid::Constraint::FixedRowCount,
         Grid::Corner::UpperLeft,
         Grid::Axis::Horizontal,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}},
         210},
        {Grid::Constraint::Flexible,
         Grid::Corner::UpperLeft,
         Grid::Axis::Horizontal,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}},
         210},
        {Grid::Constraint::FixedColumnCount,
         Grid::Corner::LowerRight,
         Grid::Axis::Vertical,
         {{1, 2}, {1, 1}, {1, 0}, {0, 2}, {0, 1}},
         320},
        {Grid::Constraint::Flexible,
         Grid::Corner::UpperRight,
         Grid::Axis::Horizontal,
         {{3, 0}, {2, 0}, {1, 0}, {0, 0}, {3, 1}},
         210},
    };
    auto& grid = MakeGroup<Grid>({450, 800});
    grid.cellSize = {100, 100};
    grid.spacing = {10, 10};
    grid.constraintCount = 2;
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Child(grid, {30, 30}, "cell" + std::to_string(i)));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.constraint) << "/" << static_cast<int>(c.corner) << "/"
                                        << static_cast<int>(c.axis));
        grid.constraint = c.constraint;
        grid.startCorner = c.corner;
        grid.startAxis = c.axis;
        Frame();
        for (size_t i = 0; i < cells.size(); ++i) {
            const glm::vec2 at(110.0f * static_cast<float>(c.cells[i].x),
                               700.0f - 110.0f * static_cast<float>(c.cells[i].y));
            ExpectRect(cells[i], {at.x, at.y, 100, 100});
        }
        EXPECT_FLOAT_EQ(grid.PreferredSize(1), c.preferredHeight);
    }
}

TEST_F(LayoutTest, ContentFitsItsRowsIncludingANestedRowGroup) {
    canvas = &MakeCanvas("canvas");
    SceneObject* content = Place("content", canvas->GetSceneObject(), {0, 1000}, {500, 10});
    // The position stays at 1000 and now means the top edge, so a fitted height h puts the bottom
    // at 1000 - h.
    content->GetUiTransform()->SetPivot({0, 1});  // grows downward from its top edge, like a scroll list
    auto& list = content->AddComponent<ColumnLayout>();
    list.fitContentHeight = true;
    list.padding.top = list.padding.bottom = 5;
    list.spacing = 10;
    list.childForceExpandHeight = false;
    SceneObject* first = Place("first", *content, {0, 0}, {500, 50});
    SceneObject* nested = Place("nested", *content, {0, 0}, {500, 20});
    auto& row = nested->AddComponent<RowLayout>();
    // The row leaves its children's heights alone, so its tallest child can set the height the
    // column reads.
    row.childControlHeight = false;
    SceneObject* tall = Place("tall", *nested, {0, 0}, {100, 80});
    Place("short", *nested, {0, 0}, {100, 30});
    SceneObject* last = Place("last", *content, {0, 0}, {500, 50});

    // Readable at once, before any frame has run the groups.
    Layout::RebuildNow(*content->GetUiTransform());
    // Padding, rows and gaps add up to 5 + 50 + 10 + 80 + 10 + 50 + 5 = 210. The nested row counts
    // with its child's 80, not its own 20, so it must be measured before the column is placed.
    ExpectRect(content, {0, 790, 500, 210});
    ExpectRect(first, {0, 945, 500, 50});
    ExpectRect(nested, {0, 855, 500, 80});
    // Width is still controlled and expanded, so the two children split 500 evenly, while the
    // height stays 80.
    ExpectRect(tall, {0, 855, 250, 80});
    ExpectRect(last, {0, 795, 500, 50});

    // A row added later is picked up at the end of the frame.
    SceneObject* added = Place("added", *content, {0, 0}, {500, 50});
    Frame();
    // One more gap and row, 10 + 50, make 270; the top edge stays at 1000 and the bottom drops to
    // 730.
    ExpectRect(content, {0, 730, 500, 270});
    ExpectRect(added, {0, 735, 500, 50});

    // The nested row's tallest child decides its height.
    tall->GetUiTransform()->SetSizeDelta({100, 120});
    Frame();
    // A change two levels down has to reach the outer group: 40 more in the nested row makes 310
    // and moves `last` from 795 to 755.
    ExpectRect(content, {0, 690, 500, 310});
    ExpectRect(last, {0, 755, 500, 50});
}

// Spacing (or padding) negative enough to overlap the children asks for less
// than no room; a fitted group then stays 0 long instead of turning inside out.
TEST_F(LayoutTest, AFittedGroupWithNegativeSpacingIsNeverSmallerThanNothing) {
    struct Case {
        const char* what;
        // A function, not a finished group, because each case needs the fresh scene made in the
        // loop below.
        std::function<Layout&()> make;  // a fitted group of three 50 x 50 children
        int axis;
        float size;  // the fitted size along the axis
    };
    // `tag` only carries the group type, read with `decltype`; its value is not used.
    auto linear = [this](auto tag, int axis, float spacing, float padding) {
        // The settings are captured by copy since the returned function runs after this call has
        // ended.
        return [=, this]() -> Layout& {
            auto& group = MakeGroup<decltype(tag)>({200, 200});
            group.spacing = spacing;
            group.padding = {padding, padding, padding, padding};
            group.childForceExpandWidth = group.childForceExpandHeight = false;
            (axis == 0 ? group.fitContentWidth : group.fitContentHeight) = true;
            for (int i = 0; i < 3; ++i) Child(group, {50, 50});
            return group;
        };
    };
    auto grid = [this](float spacing) {
        return [=, this]() -> Layout& {
            auto& group = MakeGroup<GridLayout>({200, 200});
            group.cellSize = {50, 50};
            group.spacing = {spacing, spacing};
            group.constraint = GridLayout::Constraint::FixedColumnCount;
            group.constraintCount = 3;
            group.fitContentWidth = group.fitContentHeight = true;
            for (int i = 0; i < 3; ++i) Child(group, {50, 50});
            return group;
        };
    };
    const Case cases[] = {
        {"column overlapping a little", linear(ColumnLayout{}, 1, -20, 0), 1, 110},
        {"column with spacing past its children", linear(ColumnLayout{}, 1, -100, 0), 1, 0},
        {"row with spacing past its children", linear(RowLayout{}, 0, -100, 0), 0, 0},
        {"row with negative padding", linear(RowLayout{}, 0, -50, -30), 0, 0},
        {"grid with spacing past its cells", grid(-80), 0, 0},
    };
    // Sums behind the sizes: 150 - 2 * 20 = 110 for the slight overlap, 150 - 200 = -50 for
    // spacing of -100, 150 - 100 - 60 = -10 for the padded row and 150 - 160 = -10 for the grid.
    // The negative ones are held at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case a new scene within one test. The old one is torn down first, and the
        // group is made only after `SetUp`.
        TearDown();
        SetUp();
        Layout& group = c.make();
        Frame();
        EXPECT_FLOAT_EQ(group.PreferredSize(c.axis), c.size);
        EXPECT_GE(group.MinSize(c.axis), 0.0f);
        // The size asked for and the size applied are checked separately, as clamping one would
        // not by itself prove the other.
        EXPECT_FLOAT_EQ(group.GetUiTransform()->GetRect().Size()[c.axis], c.size);
        // Runs again from the already fitted size, which must not feed back into the result.
        Layout::RebuildNow(*group.GetUiTransform());
        EXPECT_FLOAT_EQ(group.GetUiTransform()->GetRect().Size()[c.axis], c.size) << "and stays so";
    }
}

}  // namespace
