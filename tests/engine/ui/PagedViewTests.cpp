#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/PagedView.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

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
        snap.onPageChanged.AddListener([this](int page) { journal.push_back("changed " + std::to_string(page)); });
        snap.onSettled.AddListener([this](int page) { journal.push_back("ended " + std::to_string(page)); });
        Frame();
        return snap;
    }

    float ContentX() const { return contentObject->GetUiTransform()->AnchoredPosition().x; }

    // Moves a pressed pointer from `from` by `travel` in `steps` moves, one a frame.
    void Press(glm::vec2 from, glm::vec2 travel, int steps) {
        Pointers().QueuePress(0, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Pointers().QueueMove(0, from + travel * (static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
    }

    void Swipe(glm::vec2 travel, int steps, int holdFrames = 0) {
        const glm::vec2 from{540, 900};
        Press(from, travel, steps);
        Frames(holdFrames);
        Pointers().QueueRelease(0, from + travel);
        Frame();
    }

    SceneObject* contentObject = nullptr;
};

TEST_F(PagedViewTest, LaysThePagesOutSideBySideAndStartsOnTheStartingScreen) {
    PagedView& snap = MakeSnap(3, 1);
    EXPECT_EQ(snap.PageCount(), 3);
    EXPECT_EQ(snap.CurrentPage(), 1);
    EXPECT_FLOAT_EQ(ContentX(), -kPage);
    for (int i = 0; i < 3; ++i) {
        const Rect area = contentObject->ChildObject(i)->GetUiTransform()->WorldRect();
        EXPECT_EQ(area, (Rect{kPage * static_cast<float>(i - 1), 400, kPage, 1000})) << "page " << i;
    }
    EXPECT_TRUE(journal.empty());

    // A page added later joins the row once the layout is updated.
    SceneObject::CreateUI("page3", &contentObject->GetTransform());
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
        TearDown();
        SetUp();
        journal.clear();
        PagedView& snap = MakeSnap(3, c.startPage);
        Swipe({c.travel, 0}, c.steps, c.holdFrames);
        EXPECT_EQ(snap.CurrentPage(), c.endPage);
        Frames(30);
        EXPECT_FALSE(snap.IsSettling());
        EXPECT_FLOAT_EQ(ContentX(), -kPage * static_cast<float>(c.endPage));
        std::vector<std::string> expected;
        if (c.endPage != c.startPage) expected.push_back("changed " + std::to_string(c.endPage));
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
    Pointers().QueueRelease(0, {940, 900});
    Frames(30);
    EXPECT_FLOAT_EQ(ContentX(), 0.0f);
}

TEST_F(PagedViewTest, GoToScreenReportsThePageAtOnceAndTheEndOnceSettled) {
    PagedView& snap = MakeSnap(3, 0);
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
    snap.GoToPage(9);
    snap.NextPage();
    Frames(30);
    EXPECT_EQ(snap.CurrentPage(), 2);
    EXPECT_FLOAT_EQ(ContentX(), -2 * kPage);
    EXPECT_EQ(journal, (std::vector<std::string>{"ended 2"}));

    journal.clear();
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
    SceneObject* items = Place("items", *list, {0, -2000}, {kPage, 3000});
    items->AddComponent<Image>();
    auto& scroll = list->AddComponent<ScrollView>();
    scroll.content = items->GetUiTransform();
    scroll.horizontal = false;
    scroll.inertia = false;
    Frame();

    Swipe({0, 300}, 15);
    EXPECT_FLOAT_EQ(items->GetUiTransform()->AnchoredPosition().y, -2000.0f + 280.0f);
    EXPECT_EQ(snap.CurrentPage(), 0);
    EXPECT_FLOAT_EQ(ContentX(), 0.0f);

    Swipe({-700, 20}, 35);
    EXPECT_EQ(snap.CurrentPage(), 1);
    EXPECT_FLOAT_EQ(items->GetUiTransform()->AnchoredPosition().y, -2000.0f + 280.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(ContentX(), -kPage);
    EXPECT_EQ(journal, (std::vector<std::string>{"changed 1", "ended 1"}));
}

}  // namespace
