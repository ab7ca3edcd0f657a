#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Transform.h"
#include "ui/progress/StripTestScene.h"

namespace {

using Veltrasko::LevelProgressController;
using Veltrasko::LevelProgressType;

// ---- The window a build starts from ------------------------------------------------------------

struct WindowCase {
    int levelIndex;     // zero-based current level
    int firstNumber;    // one-based number of the top marker
    int currentMarker;  // position of the current marker
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << "level index " << c.levelIndex; }

class StripWindowTest : public strip_test::StripTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(StripWindowTest, StartsAtLevelOneUntilIndexFiveThenTwoBeforeTheCurrentLevel) {
    const WindowCase& c = GetParam();
    LevelProgressController& strip = MakeStrip();
    Frame();
    strip.SetLevelProgress(30, c.levelIndex);
    ASSERT_EQ(strip.progressItems.size(), 30u);
    EXPECT_EQ(strip.progressLines.size(), 29u);
    EXPECT_EQ(Marker(strip, 0).levelNum, c.firstNumber);
    EXPECT_EQ(Marker(strip, 0).textLevelNum->text, std::to_string(c.firstNumber));
    EXPECT_EQ(strip.currLevelIndex, c.currentMarker);
    for (int i = 0; i < 30; ++i) {
        const auto& marker = Marker(strip, i);
        const LevelProgressType expected = i < c.currentMarker    ? LevelProgressType::completed
                                           : i == c.currentMarker ? LevelProgressType::current
                                                                  : LevelProgressType::locked;
        EXPECT_EQ(marker.levelProgressType, expected) << "marker " << i;
        EXPECT_EQ(Shown(marker.imageLock), expected == LevelProgressType::locked) << "marker " << i;
        EXPECT_EQ(Shown(marker.imageCurr), expected == LevelProgressType::current) << "marker " << i;
        EXPECT_EQ(Shown(marker.imageCompleted), expected != LevelProgressType::locked) << "marker " << i;
    }
    EXPECT_EQ(strip.highLevelNum, c.firstNumber + 29);
}

INSTANTIATE_TEST_SUITE_P(Strip, StripWindowTest,
                         testing::Values(WindowCase{0, 1, 0}, WindowCase{4, 1, 4}, WindowCase{5, 4, 2},
                                         WindowCase{12, 11, 2}),
                         [](const auto& info) { return "Index" + std::to_string(info.param.levelIndex); });

// ---- Advancing and rebuilding ------------------------------------------------------------------

class StripAdvanceTest : public strip_test::StripTest {
protected:
    // Markers and lines actually under the strip's parents, the ones on their way out left aside.
    int LiveChildren(engine::Transform& parent) {
        int live = 0;
        for (int i = 0; i < parent.ChildCount(); ++i) {
            if (!parent.GetChild(i)->GetSceneObject().IsDestroyRequested()) ++live;
        }
        return live;
    }
};

TEST_F(StripAdvanceTest, AdvancesInPlaceUntilFourFromTheEndThenRebuildsWithTheNewLevelThird) {
    LevelProgressController& strip = MakeStrip();
    Frame();
    strip.SetLevelProgress(30, 0);
    for (int done = 1; done <= 26; ++done) {
        strip.UpdateLevelProgress();
        ASSERT_EQ(strip.currLevelIndex, done) << "in place";
        EXPECT_EQ(Marker(strip, done).levelNum, done + 1);
        EXPECT_EQ(Marker(strip, done - 1).levelProgressType, LevelProgressType::completed);
        EXPECT_EQ(Marker(strip, done).levelProgressType, LevelProgressType::current);
    }
    EXPECT_EQ(Marker(strip, 0).levelNum, 1) << "no rebuild yet";
    strip.UpdateLevelProgress();  // the current marker is four from the end: the window moves on
    EXPECT_TRUE(strip.IsRebuilding());
    Frames(5);
    EXPECT_FALSE(strip.IsRebuilding());
    ASSERT_EQ(strip.progressItems.size(), 30u);
    EXPECT_EQ(strip.currLevelIndex, 2);
    EXPECT_EQ(Marker(strip, 2).levelNum, 28) << "level 28 follows the 27 just finished";
    EXPECT_EQ(Marker(strip, 0).levelNum, 26);
    EXPECT_EQ(LiveChildren(*strip.contentLine), 29);
    EXPECT_EQ(LiveChildren(*strip.contentItem), 31) << "30 markers and the lines' parent";
    EXPECT_EQ(strip.contentLine->Parent(), strip.contentItem.Get());
}

struct HiddenCase {
    const char* name;
    int framesShownFirst;  // frames of the rebuild that run before the menu hides (-1: hidden before)
};

void PrintTo(const HiddenCase& c, std::ostream* out) { *out << c.name; }

class StripHiddenRebuildTest : public StripAdvanceTest, public testing::WithParamInterface<HiddenCase> {};

TEST_P(StripHiddenRebuildTest, TheRebuildCompletesWhileTheMenuIsHidden) {
    engine::SceneObject& menu = MakeCanvas("Menu").GetSceneObject();
    LevelProgressController& strip = MakeStrip(&menu);
    Frame();
    strip.SetLevelProgress(30, 26);  // the current marker is the third: 24 more in place
    for (int i = 0; i < 24; ++i) strip.UpdateLevelProgress();
    ASSERT_EQ(strip.currLevelIndex, 26);
    if (GetParam().framesShownFirst < 0) menu.SetActive(false);
    strip.UpdateLevelProgress();
    Frames(std::max(0, GetParam().framesShownFirst));
    menu.SetActive(false);
    Frames(10);
    EXPECT_FALSE(strip.IsRebuilding());
    ASSERT_EQ(strip.progressItems.size(), 30u);
    EXPECT_EQ(Marker(strip, strip.currLevelIndex).levelNum, 52);
    EXPECT_EQ(strip.currLevelIndex, 2);
    menu.SetActive(true);
    Frames(2);
    EXPECT_EQ(LiveChildren(*strip.contentLine), 29);
    EXPECT_EQ(LiveChildren(*strip.contentItem), 31);
    // And the next finish goes on from the new window.
    strip.UpdateLevelProgress();
    EXPECT_EQ(strip.currLevelIndex, 3);
    EXPECT_EQ(Marker(strip, 3).levelNum, 53);
}

INSTANTIATE_TEST_SUITE_P(Strip, StripHiddenRebuildTest,
                         testing::Values(HiddenCase{"HiddenBefore", -1}, HiddenCase{"HiddenAfterOneStep", 1},
                                         HiddenCase{"HiddenAfterTwoSteps", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StripAdvanceTest, AShortWindowStillMovesOnWithEveryFinish) {
    LevelProgressController& strip = MakeStrip();
    Frame();
    strip.SetLevelProgress(3, 0);  // every finish is within four of the end
    for (int level = 2; level <= 6; ++level) {
        strip.UpdateLevelProgress();
        Frames(5);
        EXPECT_EQ(Marker(strip, strip.currLevelIndex).levelNum, level);
    }
}

TEST_F(StripAdvanceTest, BuildingTwiceLeavesOneWindow) {
    LevelProgressController& strip = MakeStrip();
    Frame();
    strip.SetLevelProgress(30, 3);
    strip.SetLevelProgress(30, 3);
    Frame();
    EXPECT_EQ(LiveChildren(*strip.contentItem), 31);
    EXPECT_EQ(LiveChildren(*strip.contentLine), 29);
}

TEST_F(StripAdvanceTest, AdvancingWithoutAWindowOnlyWarns) {
    LevelProgressController& strip = MakeStrip();
    Frame();
    strip.UpdateLevelProgress();
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no window to advance"));
    EXPECT_TRUE(strip.progressItems.empty());
}

// ---- Lines -----------------------------------------------------------------------------------

TEST_F(StripAdvanceTest, LinesBeforeTheCurrentLevelAreFullAndTheNewOneFillsAfterADelay) {
    LevelProgressController& strip = MakeStrip();
    Frame();
    strip.SetLevelProgress(30, 3);
    for (int i = 0; i < 29; ++i) {
        EXPECT_FLOAT_EQ(strip.progressLines[i]->imageProgress->FillAmount(), i < 3 ? 1.0f : 0.0f) << "line " << i;
    }
    strip.UpdateLevelProgress();
    const auto fill = [&] { return strip.progressLines[3]->imageProgress->FillAmount(); };
    Frames(17);  // 0.28 s
    EXPECT_FLOAT_EQ(fill(), 0.0f) << "not before 0.3 s";
    Frames(16);  // 0.55 s
    EXPECT_NEAR(fill(), 0.5f, 0.05f) << "half way through its half second";
    Frames(17);  // 0.83 s
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    EXPECT_FLOAT_EQ(strip.progressLines[4]->imageProgress->FillAmount(), 0.0f);
}

TEST_F(StripAdvanceTest, TheNewCurrentMarkerPopsFromNothing) {
    LevelProgressController& strip = MakeStrip();
    Frame();
    strip.SetLevelProgress(30, 0);
    strip.UpdateLevelProgress();
    auto& current = Marker(strip, 1);
    EXPECT_TRUE(Shown(current.imageCurr));
    EXPECT_TRUE(Shown(current.imageLock));
    Frame();
    EXPECT_LT(current.imageCurr->GetSceneObject().GetTransform().LocalScale().x, 0.3f);
    Frames(62);
    EXPECT_FLOAT_EQ(current.imageCurr->GetSceneObject().GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(current.imageCompleted->GetSceneObject().GetTransform().LocalScale().x, 1.0f);
}

// ---- Scrolling to the current marker -----------------------------------------------------------

class StripScrollTest : public StripAdvanceTest {
protected:
    float ContentY() { return strip->scrollRect->content->GetSceneObject().GetTransform().LocalPosition().y; }
    // The current marker's centre, below the viewport's top.
    float CurrentBelowTop() {
        const engine::Rect view = strip->scrollRect->viewport->WorldRect();
        const engine::Rect marker =
            Marker(*strip, strip->currLevelIndex).GetSceneObject().GetUiTransform()->WorldRect();
        return view.YMax() - marker.Center().y;
    }
    LevelProgressController* strip = nullptr;
};

TEST_F(StripScrollTest, TheStripNeverScrollsPastItsTop) {
    strip = &MakeStrip();
    Frame();
    strip->SetLevelProgress(30, 12);  // the third marker: centring it would pull the strip down
    Frames(60);
    EXPECT_NEAR(CurrentBelowTop(), 2 * kMarker + kMarker / 2, 1.0f);
}

TEST_F(StripScrollTest, AtTheFirstLevelTheStripDoesNotScroll) {
    strip = &MakeStrip();
    Frame();
    strip->SetLevelProgress(30, 4);
    Frames(60);
    const float scrolled = ContentY();
    ASSERT_GT(scrolled, 100.0f) << "the fifth marker was brought up";
    strip->SetLevelProgress(30, 0);
    Frames(60);
    EXPECT_FLOAT_EQ(ContentY(), scrolled) << "a build at the first level leaves the strip where it is";
}

TEST_F(StripScrollTest, FurtherOnTheCurrentMarkerComesToRestTheOffsetBelowTheTop) {
    strip = &MakeStrip();
    Frame();
    strip->SetLevelProgress(30, 4);  // the fifth marker, 675 below the top
    Frames(11);                      // 0.18 s
    EXPECT_NEAR(CurrentBelowTop(), 4 * kMarker + kMarker / 2, 1.0f) << "still where the build put it";
    Frames(40);  // past 0.2 s + 0.3 s
    EXPECT_NEAR(CurrentBelowTop(), strip->yPosOffset, 1.0f);
    strip->UpdateLevelProgress();
    Frame();
    EXPECT_NEAR(CurrentBelowTop(), strip->yPosOffset + kMarker, 1.0f);
    Frames(40);
    EXPECT_NEAR(CurrentBelowTop(), strip->yPosOffset, 1.0f) << "and follows the next marker";
}

TEST_F(StripScrollTest, AScrollAskedForWhileHiddenHappensWhenShown) {
    engine::SceneObject& menu = MakeCanvas("Menu").GetSceneObject();
    strip = &MakeStrip(&menu);
    Frame();
    strip->SetLevelProgress(30, 0);
    menu.SetActive(false);
    for (int i = 0; i < 8; ++i) strip->UpdateLevelProgress();
    Frames(60);
    menu.SetActive(true);
    Frames(40);
    EXPECT_NEAR(CurrentBelowTop(), strip->yPosOffset, 1.0f);
}

}  // namespace

namespace {

TEST_F(StripAdvanceTest, TheMenuGoingAwayMidRebuildLeavesNothingBehind) {
    engine::SceneObject& menu = MakeCanvas("Menu").GetSceneObject();
    LevelProgressController& strip = MakeStrip(&menu);
    Frame();
    strip.SetLevelProgress(30, 26);
    for (int i = 0; i < 25; ++i) strip.UpdateLevelProgress();
    ASSERT_TRUE(strip.IsRebuilding());
    Frame();
    engine::Destroy(&menu);
    Frames(5);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
    EXPECT_TRUE(engine->FindAll<Veltrasko::LevelProgressItem>().empty());
}

}  // namespace
