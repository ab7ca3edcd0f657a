/*
 * Follows button presses into the popup manager: openers that show or hide a popup by id, the
 * close button inside a popup, and an explanation popup that turns its data into text. Click
 * invokes a button's event directly, while Tap goes through a point on the screen and so also
 * tests which popup receives it. State changes to Showing or Hidding within the call, and
 * kAnimFrames frames are needed to reach Shown or Hidden.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "PopupTestScene.h"
#include "engine/ui/Text.h"
#include "framework/GameConstants.h"
#include "framework/popups/ButtonPopup.h"
#include "framework/popups/ExplanationPopup.h"

using engine::HapticPreset;
using Veltrasko::ButtonPopup;
using Veltrasko::ExplanationPopup;
using Veltrasko::Popup;
using Veltrasko::PopupData;
using Veltrasko::PopupId;
using State = Veltrasko::Popup::State;

namespace {

class PopupButtonTest : public popup_test::PopupTestScene {
protected:
    // A button outside every popup, started so that it listens.
    ButtonPopup& MakeOpener(PopupId popupName, bool isOpen) {
        engine::SceneObject* object = engine::SceneObject::CreateUI("opener", &canvas->GetTransform());
        auto& button = object->AddComponent<engine::Button>();
        auto& opener = object->AddComponent<ButtonPopup>();
        opener.popupName = popupName;
        opener.isOpen = isOpen;
        Frame();
        // Click acts on the opener made last, so making a second one redirects it.
        openerButton = &button;
        return opener;
    }
    // Skips the hit test, so it works even if a popup covers the button. Use Tap where what lies
    // on top matters.
    void Click() { openerButton->onClick.Invoke(); }

    // The label starts with text in it, so that an expected empty string proves the popup cleared
    // it.
    ExplanationPopup& MakeExplanation(const std::string& id) {
        ExplanationPopup& popup = MakePopup<ExplanationPopup>(id);
        engine::SceneObject* label = engine::SceneObject::CreateUI("label", &Container(popup));
        popup.explanationText = &label->AddComponent<engine::Text>();
        popup.explanationText->text = "left over";
        return popup;
    }

    engine::Button* openerButton = nullptr;
};

TEST_F(PopupButtonTest, AnOpenerShowsItsPopupAndAClosingOneHidesItAsCancelledBothWithAHaptic) {
    Popup& settings = MakePopup("settings");
    // The enum value reaches the popup registered under the string of the same name, so the two
    // spellings must stay equal.
    MakeOpener(PopupId::settings, true);
    Click();
    EXPECT_EQ(settings.state, State::Showing);
    EXPECT_EQ(haptics->Performed(), std::vector<HapticPreset>{HapticPreset::MediumImpact});

    std::vector<bool> cancelledFlags;
    // Lets the opening finish, so that the close starts from a popup that is fully shown.
    Frames(popup_test::kAnimFrames);
    settings.callback = [&](bool cancelled, const PopupData&) { cancelledFlags.push_back(cancelled); };
    ButtonPopup& closer = MakeOpener(PopupId::settings, false);
    // Calls the handler itself instead of going through the button's event, and must give a haptic
    // all the same, the second one in the list.
    closer.OnClick();
    EXPECT_EQ(settings.state, State::Hidding);
    EXPECT_EQ(cancelledFlags, std::vector<bool>{true});
    EXPECT_EQ(haptics->Performed().size(), 2u);
}

// Both popups have their close button at the same point, so the tap shows that the top one
// receives it and the one below does not.
TEST_F(PopupButtonTest, TappingTheCloseButtonClosesTheTopPopup) {
    Popup& a = MakePopup("a");
    Popup& b = MakePopup("b");
    Open("a");
    Open("b");
    Tap(popup_test::kCloseButtonAt);
    EXPECT_EQ(b.state, State::Hidding);
    EXPECT_EQ(a.state, State::Shown);
    EXPECT_FALSE(b.CG().interactable) << "a closing popup takes no more taps";
    EXPECT_TRUE(b.CG().blocksPointers) << "nor lets them through to the popup below";
}

// The second tap of a double tap lands on the fading popup, not on the close button beneath it.
TEST_F(PopupButtonTest, ADoubleTapOnTheCloseButtonLeavesThePopupBelowOpen) {
    Popup& a = MakePopup("a");
    Popup& b = MakePopup("b");
    Open("a");
    Open("b");
    Tap(popup_test::kCloseButtonAt);
    // No frame runs between the taps, so the second one arrives while b is still fading out.
    Tap(popup_test::kCloseButtonAt);
    Frames(popup_test::kAnimFrames);
    EXPECT_EQ(b.state, State::Hidden);
    EXPECT_EQ(a.state, State::Shown);
    EXPECT_EQ(Stack(), std::vector<Popup*>{&a});

    // Once it is back it takes taps again.
    Open("b");
    EXPECT_TRUE(b.CG().interactable);
    Tap(popup_test::kCloseButtonAt);
    EXPECT_EQ(b.state, State::Hidding);
    EXPECT_EQ(a.state, State::Shown);
}

// One row of data passed to Show and the text it must produce.
struct ExplanationCase {
    const char* name;
    PopupData inData;
    std::string shown;
};

// Only the first datum counts: the 3 after the string is ignored. A first datum that is not text,
// such as 42, gives an empty label and not an error.
TEST_F(PopupButtonTest, AnExplanationShowsItsFirstDatumAsTextAndEmptyTextWithoutOne) {
    const std::vector<ExplanationCase> cases = {
        {"a string", {std::string("Drag a stickman onto the path"), 3}, "Drag a stickman onto the path"},
        {"a C string", {"Tap to pop"}, "Tap to pop"},
        {"no data", {}, ""},
        {"a number", {42}, ""},
    };
    ExplanationPopup& popup = MakeExplanation("explanation");
    for (const ExplanationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset, text from the previous row could pass for the result of this one.
        popup.explanationText->text = "left over";
        manager->Show("explanation", c.inData);
        EXPECT_EQ(popup.explanationText->text, c.shown);
        EXPECT_EQ(Stack(), std::vector<Popup*>{&popup});
        manager->CloseActivePopup();
        // The popup must be hidden again before the next row shows it.
        Frames(popup_test::kAnimFrames);
    }
}

// A plain button naming an explanation popup opens it with no data at all.
TEST_F(PopupButtonTest, AnExplanationOpenedFromAButtonShowsEmptyTextAndCanBeClosed) {
    ExplanationPopup& popup = MakeExplanation("explanation");
    MakeOpener(PopupId::explanation, true);
    Click();
    EXPECT_EQ(popup.explanationText->text, "");
    Frames(popup_test::kAnimFrames);
    EXPECT_EQ(popup.state, State::Shown);
    EXPECT_TRUE(manager->CloseActivePopup());
    // An exception from a show hook is logged and does not reach the caller, so the log is where a
    // failed read of the missing data would appear.
    EXPECT_EQ(Log().Count(engine::LogLevel::Exception), 0u);
}

}  // namespace
