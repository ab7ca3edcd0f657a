#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PopupTestScene.h"
#include "framework/animation/UIAnimation.h"

using engine::LogLevel;
using Veltrasko::Popup;
using Veltrasko::PopupData;
using State = Veltrasko::Popup::State;

namespace {

class PopupTest : public popup_test::PopupTestScene {};

TEST_F(PopupTest, StatesRunHiddenShowingShownHiddingHiddenOnTheFramesTheAnimationsEnd) {
    // The manager is already awake, so registering alone must leave the popup Hidden and its
    // object inactive.
    Popup& popup = MakePopup("a");
    EXPECT_EQ(popup.state, State::Hidden);
    EXPECT_FALSE(popup.GetSceneObject().ActiveSelf());

    manager->Show("a");
    EXPECT_EQ(popup.state, State::Showing);
    EXPECT_TRUE(popup.GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(popup), 0.0f) << "the start values apply at once";
    EXPECT_FLOAT_EQ(Container(popup).LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(Container(popup).LocalScale().y, 0.0f);

    // 0.25 s at 60 frames a second is 15 frames; finishing one frame early or late fails here, and
    // a popup that never finishes gives -1.
    EXPECT_EQ(FramesUntilStateChanges(popup), popup_test::kAnimFrames);
    EXPECT_EQ(popup.state, State::Shown);
    EXPECT_FLOAT_EQ(Alpha(popup), 1.0f);
    EXPECT_FLOAT_EQ(Container(popup).LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Container(popup).LocalScale().y, 1.0f);

    manager->Hide("a", false);
    EXPECT_EQ(popup.state, State::Hidding);
    EXPECT_EQ(FramesUntilStateChanges(popup), popup_test::kAnimFrames);
    EXPECT_EQ(popup.state, State::Hidden);
    EXPECT_FLOAT_EQ(Alpha(popup), 0.0f);
    EXPECT_FALSE(popup.GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Container(popup).LocalScale().x, 1.0f) << "closing only fades";
}

TEST_F(PopupTest, TheScaleInFollowsTheCurveOvershootIncluded) {
    Popup& popup = MakePopup("a", 0.2f);  // 12 frames
    // The curve has to be in place before Show. Frame 6 of 12 is time 0.5, right on the middle
    // key, so the scale reads 1.2 there; the last key brings it back to 1 at frame 12.
    popup.animCurve = engine::Curve({{0, 0}, {0.5f, 1.2f}, {1, 1}});
    manager->Show("a");
    Frames(6);
    EXPECT_NEAR(Container(popup).LocalScale().x, 1.2f, 1e-3f);
    EXPECT_NEAR(Container(popup).LocalScale().y, 1.2f, 1e-3f);
    // The opacity does not use the curve. Halfway through, a cubic ease-out gives 1 - (1 - 0.5)^3
    // = 0.875.
    EXPECT_NEAR(Alpha(popup), 1.0f - 0.125f, 1e-3f) << "the fade eases out";
    EXPECT_EQ(FramesUntilStateChanges(popup), 6);
    EXPECT_FLOAT_EQ(Container(popup).LocalScale().y, 1.0f);
}

TEST_F(PopupTest, WithoutDurationBothWaysFinishInTheFirstFrame) {
    Popup& popup = MakePopup("a", 0.0f);
    manager->Show("a");
    // Even with a duration of zero the state does not jump inside Show: it is Showing until one
    // frame has been stepped. Hide below behaves the same way.
    EXPECT_EQ(FramesUntilStateChanges(popup), 1);
    EXPECT_EQ(popup.state, State::Shown);
    EXPECT_FLOAT_EQ(Alpha(popup), 1.0f);
    EXPECT_FLOAT_EQ(Container(popup).LocalScale().x, 1.0f);

    manager->Hide("a", true);
    EXPECT_EQ(FramesUntilStateChanges(popup), 1);
    EXPECT_EQ(popup.state, State::Hidden);
    EXPECT_FALSE(popup.GetSceneObject().ActiveSelf());
}

// Closing mid scale-in: the fade restarts from fully opaque and the show never completes.
TEST_F(PopupTest, ACloseDuringTheScaleInFadesOutFromOpaqueAndNeverReachesShown) {
    Popup& popup = MakePopup("a");
    manager->Show("a");
    Frames(5);
    const float reached = Container(popup).LocalScale().x;
    // Five of 15 frames must leave the scale strictly between its ends; at 0 or 1 the later check
    // that it stays put could not tell an interrupted scale-in from a finished one.
    ASSERT_GT(reached, 0.0f);
    ASSERT_LT(reached, 1.0f);

    manager->Hide("a", true);
    EXPECT_EQ(popup.state, State::Hidding);
    EXPECT_FLOAT_EQ(Alpha(popup), 1.0f);

    std::vector<State> seen;
    // 30 frames outlast both the 10 left of the show and the 15 of the fade. The state is sampled
    // after each frame, so a show completing late would be caught even if the popup ended Hidden.
    for (int frame = 0; frame < 2 * popup_test::kAnimFrames; ++frame) {
        Frame();
        seen.push_back(popup.state);
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), State::Shown), 0);
    EXPECT_EQ(popup.state, State::Hidden);
    EXPECT_FALSE(popup.GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Container(popup).LocalScale().x, reached) << "the container keeps the scale it reached";
    EXPECT_FLOAT_EQ(Container(popup).LocalScale().y, reached);
    EXPECT_TRUE(Veltrasko::UIAnimation::GetAnimation(popup.GetSceneObject(), Veltrasko::UIAnimation::Type::Alpha) ==
                nullptr);
}

TEST_F(PopupTest, AShowRequestDuringTheFadeOutIsIgnoredAndThePopupEndsHidden) {
    Popup& popup = MakePopup("a");
    Open("a");
    manager->Hide("a", true);
    Frames(5);
    // Drops what opening and closing published, so that the emptiness check below is about the
    // refused request alone.
    published.clear();

    manager->Show("a");
    // The direct call reports the refusal by its return value; the manager's Show above is judged
    // by its effects: an empty stack, no event and nothing logged.
    EXPECT_FALSE(popup.Show());
    EXPECT_EQ(popup.state, State::Hidding);
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(Log().Count(LogLevel::Error) + Log().Count(LogLevel::Warning), 0u);

    Frames(popup_test::kAnimFrames);
    EXPECT_EQ(popup.state, State::Hidden);
    EXPECT_FALSE(popup.GetSceneObject().ActiveSelf());
}

// One way of closing popup "a", with the cancelled flag and the texts its callback is expected to
// receive.
struct CloseCase {
    const char* name;
    std::function<void(Veltrasko::PopupManager&, Popup&)> close;
    bool cancelled;
    std::vector<std::string> outData;
};

// The callback runs inside Hide, before the fade has moved at all, and only once.
TEST_F(PopupTest, TheCloseCallbackIsCalledAtOnceWithHowItClosed) {
    const std::vector<CloseCase> cases = {
        {"Hide with data", [](auto&, Popup& p) { p.Hide(false, PopupData{std::string("picked")}); }, false, {"picked"}},
        {"manager Hide", [](auto& m, Popup&) { m.Hide("a", false); }, false, {}},
        {"CloseActivePopup", [](auto& m, Popup&) { m.CloseActivePopup(); }, true, {}},
    };
    Popup& popup = MakePopup("a");
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<bool, std::vector<std::string>>> calls;
        manager->Show("a", {}, [&calls](bool cancelled, const PopupData& outData) {
            std::vector<std::string> texts;
            for (const std::any& datum : outData) texts.push_back(std::any_cast<std::string>(datum));
            calls.emplace_back(cancelled, texts);
        });
        Frames(popup_test::kAnimFrames);

        c.close(*manager, popup);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].first, c.cancelled);
        EXPECT_EQ(calls[0].second, c.outData);
        EXPECT_EQ(popup.state, State::Hidding);

        popup.Hide(true);
        Frames(popup_test::kAnimFrames);
        EXPECT_EQ(calls.size(), 1u);
        EXPECT_EQ(popup.state, State::Hidden);
    }
}

// A second show of an open popup is refused and must not steal the first caller's callback.
TEST_F(PopupTest, ARefusedShowKeepsTheOpenPopupsCallback) {
    // With 0 frames the second request meets a popup still Showing, with 15 one that is Shown. The
    // count also goes into the id, which keeps the two popups apart in the one scene.
    for (int framesBeforeSecondRequest : {0, popup_test::kAnimFrames}) {
        SCOPED_TRACE(framesBeforeSecondRequest ? "while Shown" : "while Showing");
        Popup& popup = MakePopup("a" + std::to_string(framesBeforeSecondRequest));
        std::vector<std::string> called;
        manager->Show(popup.GetSceneObject().name, {}, [&](bool, const PopupData&) { called.push_back("first"); });
        Frames(framesBeforeSecondRequest);

        manager->Show(popup.GetSceneObject().name, {}, [&](bool, const PopupData&) { called.push_back("second"); });
        EXPECT_FALSE(popup.Show({}, [&](bool, const PopupData&) { called.push_back("third"); }));
        // Hide calls back before it returns, so the list can be compared without stepping a frame.
        popup.Hide(true);
        EXPECT_EQ(called, std::vector<std::string>{"first"});
    }
}

TEST_F(PopupTest, APopupWithoutACanvasGroupGetsOneThatBlocksPointers) {
    engine::SceneObject* object = engine::SceneObject::CreateUI("bare", &canvas->GetTransform());
    Popup& popup = object->AddComponent<Popup>();
    manager->Register("bare", popup);
    manager->Show("bare");
    // Fetches the whole list rather than the first group, so that adding a group twice would fail
    // too; CG() must then return that same one.
    const auto groups = object->GetComponents<engine::CanvasGroup>();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_TRUE(groups[0]->blocksPointers);
    EXPECT_EQ(&popup.CG(), groups[0]);

    // Its own rectangle scales in when it has no container.
    EXPECT_EQ(FramesUntilStateChanges(popup), 18);  // 0.3 s
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 1.0f);
}

}  // namespace
