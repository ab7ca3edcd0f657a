#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/popups/LevelQuitPopup.h"
#include "ui/popups/ResultPopupScene.h"

namespace {

using Strings = std::vector<std::string>;

class LevelQuitPopupTest : public popup_test::ResultPopupScene {};

TEST_F(LevelQuitPopupTest, LeavingGoesHomeAsNotCompletedWithoutAReport) {
    levels->currLevelType = popup_test::LevelType::Challenge;
    engine::SceneObject& object = PopupObject("LevelQuit");
    engine::Button& leave = ButtonAt("Leave", object, {400, 500});
    auto& popup = object.AddComponent<Veltrasko::LevelQuitPopup>();
    popup.animDuration = 0.3f;
    popup.returnToHomeBtn = &leave;
    popups->Register("level_quit", popup);
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        flow.calls.clear();
        popups->Show("level_quit");
        Seconds(0.4);
        TapButton(leave);
        TapButton(leave);
        EXPECT_LT(leave.GetTransform().LocalScale().x, 1.0f) << "the button pulses";
        Seconds(0.15);
        EXPECT_TRUE(flow.calls.empty());
        Seconds(0.4);
        EXPECT_EQ(flow.calls, Strings{"home failed challenge"});
        EXPECT_EQ(popup.state, Veltrasko::Popup::State::Hidden);
    }
}

}  // namespace
