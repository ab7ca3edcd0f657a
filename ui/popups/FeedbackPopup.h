#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "framework/popups/Popup.h"

namespace engine {
class Text;
class UiTransform;
}  // namespace engine

namespace Veltrasko {

// The popup "feedback": a banner that drops in from above with a small bounce, stays a moment and
// leaves below, then closes the popup. The first datum is the message; exactly "You Win!" picks
// the win banner, anything else the fail banner.
class FeedbackPopup : public Popup {
public:
    static constexpr const char* kWinMessage = "You Win!";
    static constexpr float kOffScreenY = 2000.0f;
    static constexpr float kBounceY = 50.0f;
    static constexpr float kHold = 1.5f;  // from the start of the drop to the start of the exit

    // ---- Set in the scene ------------------------------------------------------
    engine::Handle<engine::UiTransform> winFeedback;
    engine::Handle<engine::UiTransform> failFeedback;
    engine::Handle<engine::Text> winInfoTxt;
    engine::Handle<engine::Text> failInfoTxt;

    // ---- State -----------------------------------------------------------------
    engine::Handle<engine::UiTransform> selectedFeedback;
    engine::Handle<engine::Text> selectedTxt;

    // ---- Hooks -------------------------------------------------------------------
    // Hides both banners and plays the chosen one; without a message it logs an error and closes.
    void OnShowing(const PopupData& inData) override;

    // Writes val into the widget, if there is one.
    static void SetText(engine::Text* widget, const std::string& val);

private:
    engine::Routine FeedbackAnim(engine::Handle<engine::UiTransform> banner);
};

}  // namespace Veltrasko
