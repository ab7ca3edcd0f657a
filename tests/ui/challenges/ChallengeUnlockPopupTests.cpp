// The popup that announces the first challenge: its action leads to the challenges once.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/EventManager.h"
#include "framework/animation/UIAnimationManager.h"
#include "framework/popups/PopupManager.h"
#include "support/UiTestScene.h"
#include "ui/challenges/ChallengeUnlockPopup.h"
#include "ui/menu/MenuEvents.h"

using namespace Veltrasko;

namespace {

class ChallengeUnlockPopupTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Canvas& canvas = MakeCanvas("Canvas");
        engine::SceneObject* managers = engine::SceneObject::Create("Managers");
        managers->AddComponent<EventManager>();
        managers->AddComponent<UIAnimationManager>();
        popups = &managers->AddComponent<PopupManager>();
        engine::SceneObject* object = Place("Popup", canvas.GetSceneObject(), {0, 0}, {1080, 1920});
        popup = &object->AddComponent<ChallengeUnlockPopup>();
        popup->animDuration = 0.0f;
        action = &MakeButton("Action", *object, {200, 800});
        noThanks = &MakeButton("NoThanks", *object, {600, 800});
        popup->buttonAction = action;
        popup->buttonNoThanks = noThanks;
        popups->Register("challenge_unlock", *popup);
        listening.Add(OnChallengeUnlockClicked(nullptr, [this] { ++unlockClicks; }));
        Frame();
        popups->Show("challenge_unlock");
        Frames(2);
    }
    PopupManager* popups = nullptr;
    ChallengeUnlockPopup* popup = nullptr;
    engine::Button* action = nullptr;
    engine::Button* noThanks = nullptr;
    int unlockClicks = 0;
};

TEST_F(ChallengeUnlockPopupTest, TheActionPressesThenLeadsToTheChallengesOnceAndCloses) {
    action->onClick.Invoke();
    action->onClick.Invoke();
    Frames(5);
    EXPECT_EQ(unlockClicks, 0);  // the press plays first
    Frames(20);
    EXPECT_EQ(unlockClicks, 1);
    EXPECT_EQ(popup->state, Popup::State::Hidden);
}

TEST_F(ChallengeUnlockPopupTest, NoThanksClosesWithoutLeading) {
    noThanks->onClick.Invoke();
    Frames(20);
    EXPECT_EQ(unlockClicks, 0);
    EXPECT_EQ(popup->state, Popup::State::Hidden);
}

TEST_F(ChallengeUnlockPopupTest, ShownAgainItsButtonsStillActOnce) {
    noThanks->onClick.Invoke();
    Frames(5);
    popups->Show("challenge_unlock");
    Frames(2);
    action->onClick.Invoke();
    Frames(30);
    EXPECT_EQ(unlockClicks, 1);
}

}  // namespace
