#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "framework/popups/Popup.h"

namespace engine {
class Button;
}

namespace Veltrasko {

// The popup "challenge_unlock": a challenge can be played now. Its action button presses, then
// asks the menu to show the challenges (CHALLENGE_UNLOCK_CLICKED) and closes; "no thanks" closes.
class ChallengeUnlockPopup : public Popup {
public:
    static constexpr float kPressOffset = 0.8f;
    static constexpr float kPressSeconds = 0.25f;

    // ---- Set by the template ---------------------------------------------------------
    engine::Handle<engine::Button> buttonAction;
    engine::Handle<engine::Button> buttonNoThanks;

    // ---- Hooks ------------------------------------------------------------------------
    // The buttons are wired on the first showing only: the popup is reused.
    void OnShowing(const PopupData& inData) override;

    // ---- The buttons --------------------------------------------------------------------
    // Once per showing: a second tap while the press plays is ignored.
    void ActionClicked();
    void NoThanksClicked();

private:
    engine::Routine ActionRoutine();

    bool setted = false;
    bool acting = false;
    engine::Connection actionListener;
    engine::Connection noThanksListener;
};

}  // namespace Veltrasko
