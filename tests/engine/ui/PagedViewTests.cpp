#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/PagedView.h"
#include "engine/ui/ScrollView.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

// Width of the view and of one page, so page N is at rest when the content's x is -N * kPage; page
// 2 rests at -2160.
constexpr float kPage = 1080.0f;

class PagedViewTest : public ui_test::UiTest {
protected:
    // A full-width paged view at y 400, 1000 high, with `pages` pages.
    PagedView& MakeSnap(int pages = 3, int startingScreen = 0) {
        Canvas& canvas = MakeCanvas("canvas");
        SceneObject* view = Place("view", canvas.GetSceneObject(), {0, 400}, {kPage, 1000});
        view->AddComponent<Image>();
        contentObject = SceneObject::CreateUI("content", &view->GetTransform());
        for (int i = 0; i < pages; ++i) {
            SceneObject::CreateUI("page" + std::to_string(i), &contentObject->GetTransform())->AddComponent<Image>();
        }
        auto& snap = view->AddComponent<PagedView>();
        snap.content = contentObject->GetUiTransform();
        snap.startingScreen = startingScreen;
        listening.Add(
            snap.onPageChanged.AddListener([this](int page) { journal.push_back("changed " + std::to_string(page)); }));
        listening.Add(
            snap.onSettled.AddListener([this](int page) { journal.push_back("ended " + std::to_string(page)); }));
        Frame();
        return snap;
    }

    // Falls from 0 as the view moves on to later pages, and rises above 0 when page 0 is pulled to
    // the right.
    float ContentX() const { return contentObject->GetUiTransform()->AnchoredPosition().x; }

    // Moves a pressed pointer from `from` by `travel` in `steps` moves, one a frame.
    void Press(glm::vec2 from, glm::vec2 travel, int steps) {
        // The press gets a frame of its own before the first move. Positions are computed from the
        // start rather than added up, so the last move lands on from + travel. The finger is left
        // down, and the caller has to release it or go on moving it.
        Pointers().QueuePress(0, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Pointers().QueueMove(0, from + travel * (static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
    }

    // The release is queued at the point of the last move, so it adds no travel of its own. With
    // holdFrames the finger rests there first, which takes the speed out of the swipe. Just one
    // frame runs after the release, so the caller sees the view before it has had time to settle.
    void Swipe(glm::vec2 travel, int steps, int holdFrames = 0) {
        const glm::vec2 from{540, 900};
        Press(from, travel, steps);
        Frames(holdFrames);
        Pointers().QueueRelease(0, from + travel);
        Frame();
    }

    // Owned by the scene and replaced by each MakeSnap call; it is null until the first one.
    SceneObject* contentObject = nullptr;
};

TEST_F(PagedViewTest, LaysThePagesOutSideBySideAndStartsOnTheStartingScreen) {
    PagedView& snap = MakeSnap(3, 1);
    EXPECT_EQ(snap.PageCount(), 3);
    EXPECT_EQ(snap.CurrentPage(), 1);
    EXPECT_FLOAT_EQ(ContentX(), -kPage);
    for (int i = 0; i < 3; ++i) {
        const Rect area = contentObject->ChildObject(i)->GetUiTransform()->WorldRect();
        // With page 1 in view the row is shifted left by one page, so the pages start at x -1080,
        // 0 and 1080.
        EXPECT_EQ(area, (Rect{kPage * static_cast<float>(i - 1), 400, kPage, 1000})) << "page " << i;
    }
    // Taking up the starting page is neither a change nor a settle, so nothing is reported.
    EXPECT_TRUE(journal.empty());

    // A page added later joins the row once the layout is updated.
    SceneObject::CreateUI("page3", &contentObject->GetTransform());
    // No frame runs here; the direct call alone has to place the page, at 3 * 1080 - 1080 = 2160.
    snap.UpdateLayout();
    EXPECT_EQ(snap.PageCount(), 4);
    EXPECT_EQ(contentObject->ChildObject(3)->GetUiTransform()->WorldRect().x, 2 * kPage);
}

TEST_F(PagedViewTest, AReleaseSettlesOnTheNearestPageOrTheNextOneAfterAFling) {
    struct Case {
        const char* what;
        int startPage;
        float travel;  // finger movement along x
        int steps;     // one move a frame
        int holdFrames;
        int endPage;
    };
    // The first move of 10 px only begins the drag, so -200 in 20 steps shifts the content by 190,
    // short of half a page (540), and it goes back. At -700 the shift is 690 and the next page is
    // nearer. The flings move 30 px or more a frame and turn the page after as little as 120 px,
    // unless the finger rests for 10 frames first. At either end there is no further page to go
    // to.
    const Case cases[] = {
        {"short slow drag", 1, -200, 20, 0, 1},
        {"short slow drag the other way", 1, 200, 20, 0, 1},
        {"long slow drag", 1, -700, 70, 0, 2},
        {"long drag back", 1, 700, 70, 0, 0},
        {"short quick fling", 1, -120, 4, 0, 2},
        {"short quick fling the other way", 1, 120, 4, 0, 0},
        {"quick swipe that stops before release", 1, -120, 4, 10, 1},
        {"fling past the first page", 0, 300, 3, 0, 0},
        {"fling past the last page", 2, -300, 3, 0, 2},
        {"long drag past the last page", 2, -900, 90, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test object, so the scene is rebuilt by hand to keep one case's
        // gesture out of the next.
        TearDown();
        SetUp();
        journal.clear();
        PagedView& snap = MakeSnap(3, c.startPage);
        Swipe({c.travel, 0}, c.steps, c.holdFrames);
        // The page is already decided in the frame of the release, while the content may still be
        // on its way.
        EXPECT_EQ(snap.CurrentPage(), c.endPage);
        Frames(30);
        EXPECT_FALSE(snap.IsSettling());
        EXPECT_FLOAT_EQ(ContentX(), -kPage * static_cast<float>(c.endPage));
        std::vector<std::string> expected;
        if (c.endPage != c.startPage) expected.push_back("changed " + std::to_string(c.endPage));
        // Settling is reported even when the view returns to the page it started from; a change is
        // reported only for a new page, and before the settle.
        expected.push_back("ended " + std::to_string(c.endPage));
        EXPECT_EQ(journal, expected);
    }
}

TEST_F(PagedViewTest, PulledPastAnEndTheContentLagsBehindTheFinger) {
    MakeSnap(3, 0);
    Press({540, 900}, {400, 0}, 20);
    // The first 20 px begin the drag; the remaining 380 are resisted.
    EXPECT_NEAR(ContentX(), ScrollView::RubberDelta(380.0f, kPage), 1e-2f);
    EXPECT_LT(ContentX(), 380.0f);
    // The release is at 540 + 400, where the finger already is, so the way back to 0 comes from
    // the settling alone.
    Pointers().QueueRelease(0, {940, 900});
    Frames(30);
    EXPECT_FLOAT_EQ(ContentX(), 0.0f);
}

TEST_F(PagedViewTest, GoToScreenReportsThePageAtOnceAndTheEndOnceSettled) {
    PagedView& snap = MakeSnap(3, 0);
    // The page and its event change inside the call, before a frame has run; the content follows
    // over the next frames.
    snap.GoToPage(2);
    EXPECT_EQ(snap.CurrentPage(), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"changed 2"}));
    Frame();
    EXPECT_LT(ContentX(), 0.0f);
    EXPECT_GT(ContentX(), -2 * kPage);
    Frames(30);
    EXPECT_FLOAT_EQ(ContentX(), -2 * kPage);
    EXPECT_EQ(journal, (std::vector<std::string>{"changed 2", "ended 2"}));

    journal.clear();
    // 9 is held to the last page, 2, which is already current, and NextPage has nowhere to go.
    // Neither counts as a change, and the two calls end in a single settle.
    snap.GoToPage(9);
    snap.NextPage();
    Frames(30);
    EXPECT_EQ(snap.CurrentPage(), 2);
    EXPECT_FLOAT_EQ(ContentX(), -2 * kPage);
    EXPECT_EQ(journal, (std::vector<std::string>{"ended 2"}));

    journal.clear();
    // The second call comes before a frame has run, so page 1 is reported as changed but never as
    // settled: the move to it is replaced by the one to page 0.
    snap.PreviousPage();
    snap.GoToPage(-4);
    Frames(60);
    EXPECT_EQ(snap.CurrentPage(), 0);
    EXPECT_FLOAT_EQ(ContentX(), 0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"changed 1", "changed 0", "ended 0"}));
}

TEST_F(PagedViewTest, AVerticalListOnAPageScrollsUpAndDownAndHandsOverSideSwipes) {
    PagedView& snap = MakeSnap(3, 0);
    SceneObject* page = contentObject->ChildObject(0);
    SceneObject* list = Place("list", *page, {0, 0}, {kPage, 1000});
    // The items are 3000 high in a list of 1000, so at y -2000 their lower edge meets the list's,
    // and there are 2000 px to scroll by dragging down.
    SceneObject* items = Place("items", *list, {0, -2000}, {kPage, 3000});
    items->AddComponent<Image>();
    auto& scroll = list->AddComponent<ScrollView>();
    scroll.content = items->GetUiTransform();
    scroll.horizontal = false;
    // Without inertia the list stops where the finger leaves it, so its position can be checked
    // exactly.
    scroll.inertia = false;
    Frame();

    // Moves are 20 px each and the first begins the drag, which leaves 280 of the 300 px for the
    // list.
    Swipe({0, 300}, 15);
    EXPECT_FLOAT_EQ(items->GetUiTransform()->AnchoredPosition().y, -2000.0f + 280.0f);
    EXPECT_EQ(snap.CurrentPage(), 0);
    EXPECT_FLOAT_EQ(ContentX(), 0.0f);

    // The slight drift of 20 px down must not reach the list, since the gesture as a whole goes to
    // the paged view.
    Swipe({-700, 20}, 35);
    EXPECT_EQ(snap.CurrentPage(), 1);
    EXPECT_FLOAT_EQ(items->GetUiTransform()->AnchoredPosition().y, -2000.0f + 280.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(ContentX(), -kPage);
    EXPECT_EQ(journal, (std::vector<std::string>{"changed 1", "ended 1"}));
}

TEST_F(PagedViewTest, DisabledMidGestureItRestsOnAWholePageAtOnce) {
    struct Case {
        const char* what;
        float travel;  // finger movement along x, from page 1
        int steps;
        bool released;    // the finger lifts first, so the view is settling
        bool deactivate;  // the object goes inactive instead of the view being disabled
        int endPage;
    };
    const Case cases[] = {
        {"short drag", -200, 20, false, false, 1},
        {"drag most of the way to the next page", -700, 70, false, false, 2},
        {"drag most of the way back", 700, 70, false, true, 0},
        {"drag past the last page", -1600, 80, false, false, 2},
        {"settling after a fling", -120, 4, true, false, 2},
        {"settling after a fling, object hidden", 120, 4, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        journal.clear();
        PagedView& snap = MakeSnap(3, 1);
        const glm::vec2 from{540, 900};
        Press(from, {c.travel, 0}, c.steps);
        if (c.released) {
            Pointers().QueueRelease(0, from + glm::vec2(c.travel, 0));
            Frame();
            ASSERT_TRUE(snap.IsSettling());
        }
        ASSERT_NE(ContentX(), -kPage * static_cast<float>(c.endPage)) << "caught between pages";

        SceneObject& object = snap.GetSceneObject();
        if (c.deactivate)
            object.SetActive(false);
        else
            snap.SetEnabled(false);
        EXPECT_EQ(snap.CurrentPage(), c.endPage);
        EXPECT_FALSE(snap.IsSettling());
        EXPECT_FLOAT_EQ(ContentX(), -kPage * static_cast<float>(c.endPage));
        std::vector<std::string> expected;
        if (c.endPage != 1) expected.push_back("changed " + std::to_string(c.endPage));
        expected.push_back("ended " + std::to_string(c.endPage));
        EXPECT_EQ(journal, expected);

        // Enabled again with the finger still down, the old gesture moves nothing.
        if (c.deactivate)
            object.SetActive(true);
        else
            snap.SetEnabled(true);
        Frame();
        Pointers().QueueMove(0, from + glm::vec2(c.travel - 300.0f, 0));
        Frame();
        Pointers().QueueRelease(0, from + glm::vec2(c.travel - 300.0f, 0));
        Frames(30);
        EXPECT_FLOAT_EQ(ContentX(), -kPage * static_cast<float>(c.endPage));
        EXPECT_EQ(journal, expected);

        // A fresh swipe works as ever.
        Swipe({c.endPage == 0 ? -700.0f : 700.0f, 0}, 70);
        Frames(30);
        EXPECT_FLOAT_EQ(ContentX(), -kPage * static_cast<float>(c.endPage == 0 ? 1 : c.endPage - 1));
    }
}

TEST_F(PagedViewTest, ItLaysThePagesOutAgainWhenTheViewportChangesWidth) {
    PagedView& snap = MakeSnap(3, 1);
    UiTransform& view = *snap.GetUiTransform();
    // The view's left edge is at x 0, so a page's world x is the content's x plus its index times
    // the width.
    auto expectPagesOf = [&](float width, float contentX) {
        EXPECT_FLOAT_EQ(snap.PageWidth(), width);
        for (int i = 0; i < 3; ++i) {
            const Rect area = contentObject->ChildObject(i)->GetUiTransform()->WorldRect();
            EXPECT_FLOAT_EQ(area.x, contentX + width * static_cast<float>(i)) << "page " << i;
            EXPECT_FLOAT_EQ(area.width, width) << "page " << i;
            EXPECT_FLOAT_EQ(area.height, 1000.0f) << "page " << i;
        }
    };

    // At rest: the current page fills the narrower viewport.
    view.SetSizeDelta({720, 1000});
    Frame();
    expectPagesOf(720, -720);
    EXPECT_FLOAT_EQ(ContentX(), -720.0f);
    EXPECT_FALSE(snap.IsSettling());

    // Mid-drag: the content stays the same share of the way between its pages.
    Press({360, 900}, {-400, 0}, 40);
    const float share = -ContentX() / 720.0f;
    view.SetSizeDelta({kPage, 1000});
    Frame();
    EXPECT_NEAR(-ContentX() / kPage, share, 1e-3f);
    expectPagesOf(kPage, ContentX());
    Pointers().QueueRelease(0, {-40, 900});
    Frames(30);
    EXPECT_EQ(snap.CurrentPage(), 2);
    expectPagesOf(kPage, -2 * kPage);

    // Mid-settle: it comes to rest on the page of the new width.
    snap.GoToPage(0);
    Frame();
    view.SetSizeDelta({540, 1000});
    Frames(30);
    EXPECT_FALSE(snap.IsSettling());
    expectPagesOf(540, 0);
}

TEST_F(PagedViewTest, TheFirstFingerOwnsTheDragUntilItLifts) {
    PagedView& snap = MakeSnap(3, 1);
    Pointers().QueuePress(0, {540, 900});
    Frame();
    for (int i = 1; i <= 20; ++i) {
        Pointers().QueueMove(0, {540.0f - 10.0f * static_cast<float>(i), 900});
        Frame();
    }
    const float owned = ContentX();
    // The finger has moved 200 px, and the first 10 px only began the drag.
    EXPECT_NEAR(owned, -kPage - 190.0f, 1e-3f);

    // A second finger swipes the other way: the view follows neither it nor its release.
    Pointers().QueuePress(1, {300, 700});
    Frame();
    for (int i = 1; i <= 30; ++i) {
        Pointers().QueueMove(1, {300.0f + 20.0f * static_cast<float>(i), 700});
        Frame();
    }
    EXPECT_FLOAT_EQ(ContentX(), owned);
    Pointers().QueueRelease(1, {900, 700});
    Frame();
    EXPECT_FALSE(snap.IsSettling());
    EXPECT_FLOAT_EQ(ContentX(), owned);

    // The first finger still drives it, and its release settles the view.
    for (int i = 21; i <= 60; ++i) {
        Pointers().QueueMove(0, {540.0f - 10.0f * static_cast<float>(i), 900});
        Frame();
    }
    EXPECT_NEAR(ContentX(), -kPage - 590.0f, 1e-3f);
    Pointers().QueueRelease(0, {-60, 900});
    Frames(30);
    EXPECT_EQ(snap.CurrentPage(), 2);
    EXPECT_FLOAT_EQ(ContentX(), -2 * kPage);
    EXPECT_EQ(journal, (std::vector<std::string>{"changed 2", "ended 2"}));
}

// A sideways swipe handed from a list on a page to the view stays the first
// finger's: a second finger on the list neither scrolls it nor cuts the swipe off.
TEST_F(PagedViewTest, ASecondFingerOnAListDoesNotTakeAHandedOverSwipe) {
    PagedView& snap = MakeSnap(3, 0);
    SceneObject* page = contentObject->ChildObject(0);
    SceneObject* list = Place("list", *page, {0, 0}, {kPage, 1000});
    SceneObject* items = Place("items", *list, {0, -2000}, {kPage, 3000});
    items->AddComponent<Image>();
    auto& scroll = list->AddComponent<ScrollView>();
    scroll.content = items->GetUiTransform();
    scroll.horizontal = false;
    scroll.inertia = false;
    Frame();

    // The 15 moves are 20 px each, so the view should have shifted by about 280 px; the bound
    // below shows that it, and not the list, took the swipe.
    Press({540, 900}, {-300, 10}, 15);
    const float swiped = ContentX();
    EXPECT_LT(swiped, -250.0f);
    // Page 0 has moved left by less than 300 px, so x 200 is still on the list.
    Pointers().QueuePress(1, {200, 600});
    Frame();
    for (int i = 1; i <= 10; ++i) {
        Pointers().QueueMove(1, {200.0f, 600.0f + 30.0f * static_cast<float>(i)});
        Frame();
    }
    Pointers().QueueRelease(1, {200, 900});
    Frame();
    EXPECT_FLOAT_EQ(items->GetUiTransform()->AnchoredPosition().y, -2000.0f);
    EXPECT_FLOAT_EQ(ContentX(), swiped);

    // Takes the first finger from 240 to -60, 600 px in all from its press, which is past the
    // middle of the page.
    for (int i = 1; i <= 20; ++i) {
        Pointers().QueueMove(0, {240.0f - 15.0f * static_cast<float>(i), 910});
        Frame();
    }
    Pointers().QueueRelease(0, {-60, 910});
    Frames(30);
    EXPECT_EQ(snap.CurrentPage(), 1);
    EXPECT_FLOAT_EQ(ContentX(), -kPage);
    EXPECT_FALSE(scroll.IsDragging());
}

}  // namespace
