#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/HighlightMask.h"
#include "engine/ui/PagedView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiParticleEffect.h"
#include "framework/popups/Popup.h"
#include "framework/popups/PopupManager.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiGalleryScene.h"
#include "support/TapTargets.h"
#include "support/UiTestScene.h"

using namespace Veltrasko;

namespace {

// The gallery on a phone-sized screen, tapped and swiped through the event system.
class UiGallerySceneTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine->SetScreenSize(540, 960);
        gallery = UiGalleryScene::Build();
        Frames(2);
    }

    // The path starts below the gallery root, with slashes between parent and child; a failed
    // lookup is reported with the whole path.
    engine::SceneObject& Named(const std::string& path) {
        engine::Transform* found = gallery->GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetSceneObject();
    }
    static glm::vec2 CenterOf(engine::SceneObject& object) {
        const engine::Rect rect = object.GetUiTransform()->WorldRect();
        return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    }
    void TapOn(engine::SceneObject& object) {
        Tap(0, CenterOf(object));
        Frames(40);  // animations and page moves settle
    }
    // Takes the first popup registered with the manager, so the gallery must have been built
    // before this is called.
    Popup& ExplanationPopup() { return *PopupManager::Instance()->popupInfos.front().popup; }

    engine::SceneObject* gallery = nullptr;
};

TEST_F(UiGallerySceneTest, EveryControlIsAtLeastAFingerBig) {
    // All three pages are built, so every control of the gallery is counted.
    EXPECT_EQ(testing_support::SmallTapTargets(*engine, UiTheme::kMinTapTarget), std::vector<std::string>{});
}

TEST_F(UiGallerySceneTest, TabsAndSwipesMoveBetweenThePages) {
    auto& snap = *Named("Pages").GetComponent<engine::PagedView>();
    EXPECT_EQ(snap.PageCount(), 3);
    TapOn(Named("BottomBar/Tab EFFECTS"));
    // Pages count from 0, so the last of the three is 2.
    EXPECT_EQ(snap.CurrentPage(), 2);
    TapOn(Named("BottomBar/Tab LISTS"));
    EXPECT_EQ(snap.CurrentPage(), 1);

    // A horizontal swipe over the vertical list pages on; the list does not move.
    auto& list = *Named("Pages/Content/Lists/Card/LevelList").GetComponent<engine::ScrollView>();
    // Kept from before the swipe, to tell afterwards whether the list took any of the movement.
    const float listBefore = list.VerticalNormalizedPosition();
    const glm::vec2 from = CenterOf(list.GetSceneObject());
    Pointers().QueuePress(0, from);
    Frame();
    for (int i = 1; i <= 8; ++i) {
        // Each offset counts from the starting point, not from the last move. Eight steps of 40
        // end 320 pixels to the left, more than half of the 540 pixel screen, and the release
        // comes at that same spot.
        Pointers().QueueMove(0, from + glm::vec2(-40.0f * i, 0));
        Frame();
    }
    Pointers().QueueRelease(0, from + glm::vec2(-320, 0));
    Frames(60);
    // Swiping left goes on to the next page, from 1 to 2.
    EXPECT_EQ(snap.CurrentPage(), 2);
    EXPECT_FLOAT_EQ(list.VerticalNormalizedPosition(), listBefore);
}

TEST_F(UiGallerySceneTest, APopupOpensWithItsTextAndClosesWithItsButtonOrTheBackAction) {
    TapOn(Named("BottomBar/Tab EFFECTS"));
    TapOn(Named("Pages/Content/Effects/Card/ShowPopup"));
    Popup& popup = ExplanationPopup();
    EXPECT_EQ(popup.state, Popup::State::Shown);
    EXPECT_NE(popup.GetSceneObject()
                  .GetTransform()
                  .Find("Card/Caption")
                  ->GetSceneObject()
                  .GetComponent<engine::Text>()
                  ->text.find("Popups fade"),
              std::string::npos);

    TapOn(*&popup.GetSceneObject().GetTransform().Find("Card/Close")->GetSceneObject());
    EXPECT_EQ(popup.state, Popup::State::Hidden);
    EXPECT_FALSE(popup.GetSceneObject().ActiveSelf());

    TapOn(Named("Pages/Content/Effects/Card/ShowPopup"));
    EXPECT_TRUE(PopupManager::Instance()->HandleBack());
    Frames(40);
    EXPECT_EQ(popup.state, Popup::State::Hidden);
    EXPECT_FALSE(PopupManager::Instance()->HandleBack());
}

TEST_F(UiGallerySceneTest, TheHighlightLetsOnlyItsTargetBeTapped) {
    TapOn(Named("BottomBar/Tab EFFECTS"));
    engine::SceneObject& sparkles = Named("Pages/Content/Effects/Card/Sparkles");
    TapOn(Named("Pages/Content/Effects/Card/Highlight"));
    engine::Transform* overlay = nullptr;
    for (engine::HighlightMask* mask : engine->FindAll<engine::HighlightMask>()) overlay = &mask->GetTransform();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->GetSceneObject().ActiveInHierarchy());

    // The lit button still works under the overlay ...
    Tap(0, CenterOf(sparkles));
    EXPECT_TRUE(sparkles.GetComponentInChildren<engine::UiParticleEffect>()->IsPlaying());
    EXPECT_TRUE(overlay->GetSceneObject().ActiveInHierarchy());
    // ... and a tap anywhere else closes the overlay without reaching what is below.
    auto& soundSwitch = *gallery->GetTransform()
                             .Find("Pages/Content/Controls/Card/SoundSwitch")
                             ->GetSceneObject()
                             .GetComponent<engine::Toggle>();
    TapOn(Named("Pages/Content/Effects/Card/ShowPopup"));
    EXPECT_FALSE(overlay->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(ExplanationPopup().state, Popup::State::Hidden);
    EXPECT_TRUE(soundSwitch.IsOn());
}

}  // namespace
