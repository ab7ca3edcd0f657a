#include <gtest/gtest.h>

#include <any>
#include <ostream>
#include <string>

#include "engine/core/UiTransform.h"
#include "ui/popups/FeedbackPopup.h"
#include "ui/popups/ResultPopupScene.h"

namespace {

using Veltrasko::FeedbackPopup;

class FeedbackPopupTest : public popup_test::ResultPopupScene {
protected:
    void SetUp() override {
        ResultPopupScene::SetUp();
        engine::SceneObject& object = PopupObject("Feedback");
        win = Banner("Win", object);
        fail = Banner("Fail", object);
        winText = &TextAt("Text", win->GetSceneObject(), {0, 0});
        failText = &TextAt("Text", fail->GetSceneObject(), {0, 0});
        popup = &object.AddComponent<FeedbackPopup>();
        popup->animDuration = 0.3f;
        popup->winFeedback = win;
        popup->failFeedback = fail;
        popup->winInfoTxt = winText;
        popup->failInfoTxt = failText;
        popups->Register("feedback", *popup);
        Frame();
    }
    engine::UiTransform* Banner(const std::string& name, engine::SceneObject& parent) {
        engine::SceneObject* banner = engine::SceneObject::CreateUI(name, &parent.GetTransform());
        banner->GetUiTransform()->SetSizeDelta({900, 300});
        banner->SetActive(false);
        return banner->GetUiTransform();
    }

    FeedbackPopup* popup = nullptr;
    engine::UiTransform* win = nullptr;
    engine::UiTransform* fail = nullptr;
    engine::Text* winText = nullptr;
    engine::Text* failText = nullptr;
};

struct MessageCase {
    const char* name;
    std::string message;
    bool win;
};

void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class FeedbackMessageTest : public FeedbackPopupTest, public testing::WithParamInterface<MessageCase> {};

TEST_P(FeedbackMessageTest, OnlyTheExactWinMessagePicksTheWinBanner) {
    const MessageCase& c = GetParam();
    popups->Show("feedback", {c.message});
    engine::UiTransform* shown = c.win ? win : fail;
    engine::UiTransform* other = c.win ? fail : win;
    EXPECT_TRUE(shown->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(other->GetSceneObject().ActiveSelf());
    EXPECT_EQ((c.win ? winText : failText)->text, c.message);
}

INSTANTIATE_TEST_SUITE_P(FeedbackPopup, FeedbackMessageTest,
                         testing::Values(MessageCase{"Win", "You Win!", true},
                                         MessageCase{"LowerCase", "you win!", false},
                                         MessageCase{"TrailingSpace", "You Win! ", false},
                                         MessageCase{"Fail", "Out of moves", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedbackPopupTest, TheBannerDropsBouncesStaysAndLeavesThenThePopupCloses) {
    popups->Show("feedback", {std::string("You Win!")});
    EXPECT_FLOAT_EQ(win->AnchoredPosition().y, 2000.0f);
    struct Point {
        double at;  // seconds since the showing
        float y;
    };
    double now = 0.0;
    for (const Point& p : {Point{0.15, 1000.0f}, Point{0.3, 0.0f}, Point{0.4, 50.0f}, Point{0.5, 0.0f},
                           Point{1.5, 0.0f}, Point{1.6, 50.0f}, Point{1.8, -1000.0f + 25.0f}, Point{2.0, -2000.0f}}) {
        SCOPED_TRACE(p.at);
        Seconds(p.at - now);
        now = p.at;
        EXPECT_NEAR(win->AnchoredPosition().y, p.y, 40.0f);
    }
    EXPECT_NE(popup->state, Veltrasko::Popup::State::Hidden);
    Seconds(0.4);
    EXPECT_EQ(popup->state, Veltrasko::Popup::State::Hidden);
}

TEST_F(FeedbackPopupTest, AShowingCutShortStartsOverCleanlyNextTime) {
    popups->Show("feedback", {std::string("You Win!")});
    Seconds(1.55);
    popup->Hide(true);  // the back action, as the banner starts to leave
    Seconds(0.35);
    popups->Show("feedback", {std::string("Out of moves")});
    EXPECT_FALSE(win->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(fail->AnchoredPosition().y, 2000.0f);
    Seconds(1.0);
    EXPECT_NE(popup->state, Veltrasko::Popup::State::Hidden) << "the old showing's end does not close this one";
    EXPECT_FALSE(win->GetSceneObject().ActiveSelf());
    Seconds(1.5);
    EXPECT_EQ(popup->state, Veltrasko::Popup::State::Hidden);
}

TEST_F(FeedbackPopupTest, WithoutAMessageItLogsAndCloses) {
    popups->Show("feedback");
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "[FeedbackPopup] Opened without a message."));
    Seconds(0.4);
    EXPECT_EQ(popup->state, Veltrasko::Popup::State::Hidden);
    EXPECT_FALSE(win->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(fail->GetSceneObject().ActiveSelf());
}

}  // namespace
