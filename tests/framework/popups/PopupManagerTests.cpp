#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PopupTestScene.h"
#include "engine/core/Objects.h"
#include "framework/popups/PopupEvents.h"

using engine::LogLevel;
using Veltrasko::Popup;
using Veltrasko::PopupData;
using Veltrasko::PopupManager;
using State = Veltrasko::Popup::State;

namespace {

// Fails in its show hook, as a popup fed data it cannot read would.
class ThrowingPopup : public Popup {
public:
    // Runs the base hook before throwing, so the failure comes after the normal show work.
    void OnShowing(const PopupData& inData) override {
        Popup::OnShowing(inData);
        throw std::runtime_error("bad data");
    }
};

class PopupManagerTest : public popup_test::PopupTestScene {};

// A popup leaves the stack as soon as its close begins, not when its animation ends, so a second
// close goes straight to the popup below.
TEST_F(PopupManagerTest, TheLastOpenedIsOnTopAndClosingWalksDownTheStack) {
    Popup& a = MakePopup("a");
    Popup& b = MakePopup("b");
    manager->Show("a");
    manager->Show("b");
    EXPECT_EQ(Stack(), (std::vector<Popup*>{&a, &b}));

    EXPECT_TRUE(manager->CloseActivePopup());
    EXPECT_EQ(b.state, State::Hidding);
    EXPECT_EQ(Stack(), std::vector<Popup*>{&a});
    EXPECT_TRUE(manager->CloseActivePopup());
    EXPECT_EQ(a.state, State::Hidding);
    EXPECT_TRUE(Stack().empty());
    // False means that there was nothing to close, which lets callers use the call as a loop
    // condition.
    EXPECT_FALSE(manager->CloseActivePopup());
}

// Hide takes its popup out of the stack wherever it stands. An id that is not registered leaves
// the stack as it was.
TEST_F(PopupManagerTest, ClosingALowerPopupLeavesTheTopOneOnTop) {
    Popup& a = MakePopup("a");
    Popup& b = MakePopup("b");
    Open("a");
    Open("b");
    manager->Hide("a", false);
    EXPECT_EQ(Stack(), std::vector<Popup*>{&b});
    Frames(popup_test::kAnimFrames);
    EXPECT_EQ(a.state, State::Hidden);
    EXPECT_EQ(b.state, State::Shown);

    manager->Hide("nope", false);
    EXPECT_EQ(Stack(), std::vector<Popup*>{&b});
}

TEST_F(PopupManagerTest, EventsCarryTheFirstRegistryIdOfThePopup) {
    Popup& shared = MakePopup("first");
    manager->Register("second", shared);
    MakePopup("other");

    manager->Show("second");
    manager->Show("other");
    manager->Hide("second", false);
    manager->CloseActivePopup();
    EXPECT_EQ(published, (std::vector<std::string>{"POPUP_OPENED first", "POPUP_OPENED other", "POPUP_CLOSED first",
                                                   "POPUP_CLOSED other"}));
}

// A popup closed by hand after it was never opened through the manager still reports it.
TEST_F(PopupManagerTest, ClosingAPopupThatIsNotOnTheStackStillPublishesClosed) {
    Popup& a = MakePopup("a");
    // Showing the popup directly bypasses the manager, so there is no stack entry and no
    // POPUP_OPENED event.
    EXPECT_TRUE(a.Show());
    EXPECT_TRUE(Stack().empty());
    a.Hide(true);
    EXPECT_EQ(published, std::vector<std::string>{"POPUP_CLOSED a"});
}

TEST_F(PopupManagerTest, AnUnknownIdIsLoggedAsAnErrorAndNothingOpens) {
    MakePopup("a");
    manager->Show("missing");
    // The error is looked for in the last entry, since other messages may have been logged before
    // it.
    const auto entries = Log().Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().level, LogLevel::Error);
    EXPECT_EQ(entries.back().message, "[PopupController] Popup with id missing does not exist");
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(published.empty());
}

TEST_F(PopupManagerTest, PopupsAreInitialisedWhenTheManagerWakesOrWhenRegisteredAfterwards) {
    // Removes the fixture's manager and runs a frame so that it is gone before the replacement is
    // created.
    engine::Destroy(&manager->GetSceneObject());
    Frame();
    engine::SceneObject* holder = engine::SceneObject::Create("Late popups");
    // An inactive holder keeps the new manager from waking when it is added, which opens the gap
    // before waking that this test needs.
    holder->SetActive(false);
    PopupManager& dormant = holder->AddComponent<PopupManager>();
    // Points the fixture at the new manager, so that its helpers register and open popups there.
    manager = &dormant;

    engine::SceneObject* one = engine::SceneObject::CreateUI("one", &canvas->GetTransform());
    Popup& early = one->AddComponent<Popup>();
    dormant.Register("one", early);
    // A fresh popup counts as Shown until it is initialised, and that step is what hides it.
    EXPECT_EQ(early.state, State::Shown) << "nothing happens before the manager wakes";
    EXPECT_TRUE(one->ActiveSelf());

    holder->SetActive(true);
    EXPECT_EQ(early.state, State::Hidden);
    EXPECT_FALSE(one->ActiveSelf());
    EXPECT_FLOAT_EQ(early.CG().alpha, 0.0f);

    // This manager is already awake, so registering initialises the popup at once.
    Popup& late = MakePopup("two");
    EXPECT_EQ(late.state, State::Hidden);

    // A second id for a popup that is open must not close it behind the stack's back.
    Open("two");
    dormant.Register("two again", late);
    EXPECT_EQ(late.state, State::Shown);
}

// The exception is caught and logged, and the opening carries on. If the popup were dropped from
// the stack instead, it would stay on screen with no way for the manager to close it.
TEST_F(PopupManagerTest, AShowHookThatThrowsLeavesThePopupOpenOnTheStackAndClosable) {
    Popup& popup = MakePopup<ThrowingPopup>("explanation");
    manager->Show("explanation");
    EXPECT_TRUE(Logged(LogLevel::Exception, "bad data"));
    EXPECT_EQ(Stack(), std::vector<Popup*>{&popup});
    EXPECT_EQ(published, std::vector<std::string>{"POPUP_OPENED explanation"});

    Frames(popup_test::kAnimFrames);
    EXPECT_EQ(popup.state, State::Shown);
    EXPECT_TRUE(manager->CloseActivePopup());
    Frames(popup_test::kAnimFrames);
    EXPECT_EQ(popup.state, State::Hidden);
    EXPECT_TRUE(Stack().empty());
}

// A popup that is on screen when its show hook runs has already been counted as open.
TEST_F(PopupManagerTest, ThePopupIsOnTheStackBeforeItsShowHookRuns) {
    struct Watcher : Popup {
        PopupManager* seenBy = nullptr;
        bool onStack = false;
        void OnShowing(const PopupData& inData) override {
            Popup::OnShowing(inData);
            onStack = !seenBy->activePopups.empty() && seenBy->activePopups.back() == this;
        }
    };
    Watcher& popup = MakePopup<Watcher>("a");
    // The hook dereferences this pointer, so it has to be set before Show.
    popup.seenBy = manager;
    manager->Show("a");
    EXPECT_TRUE(popup.onStack);
}

// A close callback that closes whatever is left, as a "back to the menu" answer would. The
// guard only keeps a popup that never leaves the stack from hanging the test.
TEST_F(PopupManagerTest, ACloseCallbackThatClosesThePopupBelowClosesItAndStops) {
    Popup& a = MakePopup("a");
    Popup& b = MakePopup("b");
    manager->Show("a");
    int closedFromCallback = 0;
    std::vector<Popup*> stackInCallback;
    manager->Show("b", PopupData(), [&](bool, const PopupData&) {
        stackInCallback = Stack();
        for (int guard = 0; guard < 10 && manager->CloseActivePopup(); ++guard) ++closedFromCallback;
    });

    EXPECT_TRUE(manager->CloseActivePopup());
    EXPECT_EQ(stackInCallback, std::vector<Popup*>{&a}) << "b has left the stack when its callback runs";
    EXPECT_EQ(closedFromCallback, 1);
    EXPECT_EQ(a.state, State::Hidding);
    EXPECT_EQ(b.state, State::Hidding);
    EXPECT_TRUE(Stack().empty());
    // b's callback runs before b's hiding hook reports, so a's report comes first.
    EXPECT_EQ(published,
              (std::vector<std::string>{"POPUP_OPENED a", "POPUP_OPENED b", "POPUP_CLOSED a", "POPUP_CLOSED b"}));
    Frames(popup_test::kAnimFrames);
    EXPECT_EQ(a.state, State::Hidden);
    EXPECT_EQ(b.state, State::Hidden);
}

// Closed by its own show hook, or by a listener of its opening, before the show went anywhere.
class SelfClosingPopup : public Popup {
public:
    bool closeInHook = false;
    int hookRuns = 0;
    void OnShowing(const PopupData& inData) override {
        Popup::OnShowing(inData);
        ++hookRuns;
        if (closeInHook) Hide(true);
    }
};

// hookRuns is the expected number of show hook calls: 1 if the hook does the closing, 0 if a
// listener closed the popup before the hook's turn.
struct ClosedWhileOpeningCase {
    const char* name;
    bool closeInHook;
    bool closeOnOpenedEvent;
    int hookRuns;
};

TEST_F(PopupManagerTest, APopupClosedWhileItOpensIsReportedOpenedThenClosed) {
    const std::vector<ClosedWhileOpeningCase> cases = {
        {"its show hook closes it", true, false, 1},
        // The hook would set up a popup that already reported closing.
        {"a listener of the opening closes it", false, true, 0},
    };
    for (const ClosedWhileOpeningCase& c : cases) {
        SCOPED_TRACE(c.name);
        published.clear();
        SelfClosingPopup& popup = MakePopup<SelfClosingPopup>(c.name);
        popup.closeInHook = c.closeInHook;
        const std::string id = c.name;
        engine::Connection closing;
        if (c.closeOnOpenedEvent) {
            closing =
                Veltrasko::OnPopupOpened(manager, [this](const std::string& opened) { manager->Hide(opened, true); });
        }

        manager->Show(id);
        EXPECT_EQ(published, (std::vector<std::string>{"POPUP_OPENED " + id, "POPUP_CLOSED " + id}));
        EXPECT_EQ(popup.hookRuns, c.hookRuns);
        EXPECT_TRUE(Stack().empty());
        Frames(popup_test::kAnimFrames);
        EXPECT_EQ(popup.state, State::Hidden);
        EXPECT_FALSE(popup.GetSceneObject().ActiveSelf());

        closing.Disconnect();
    }
}

// The used flag says whether the back action was taken up, which is true even for a popup that
// refuses to close.
struct BackCase {
    const char* name;
    bool open;
    bool closeOnBack;
    bool used;
    State after;
};

TEST_F(PopupManagerTest, TheBackActionClosesTheTopPopupUnlessItRefuses) {
    const std::vector<BackCase> cases = {
        {"closes when allowed", true, true, true, State::Hidding},
        {"stays open when refused", true, false, true, State::Shown},
        {"passes through with nothing open", false, true, false, State::Hidden},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.name);
        Popup& below = MakePopup(std::string(c.name) + " below");
        Popup& top = MakePopup(c.name);
        top.closeOnBack = c.closeOnBack;
        if (c.open) {
            Open(below.GetSceneObject().name);
            Open(c.name);
        }
        EXPECT_EQ(manager->HandleBack(), c.used);
        EXPECT_EQ(top.state, c.after);
        EXPECT_EQ(below.state, c.open ? State::Shown : State::Hidden) << "one back action closes one popup";
        while (manager->CloseActivePopup()) {
        }
        Frames(popup_test::kAnimFrames);
    }
}

}  // namespace
