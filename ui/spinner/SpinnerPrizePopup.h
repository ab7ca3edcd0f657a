#pragma once

#include <string>

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "flow/spinner/SpinnerPrizeModel.h"
#include "framework/popups/Popup.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Veltrasko {

class SpinnerWheel;

// The popup "spinnerPrize": the prize the wheel landed on, over a turning burst. However it closes
// (its OK or the back action) the prize is paid exactly once, announced on the event bus
// (MONEY_PURCHASES or DIAMOND_PURCHASES with the amount), and the wheel closes with it.
class SpinnerPrizePopup : public Popup {
public:
    // Degrees a second the burst behind the prize turns.
    static constexpr float kBackgroundSpeed = 70.0f;

    // ---- Settings ------------------------------------------------------------
    engine::Handle<SpinnerWheel> prizeBG;
    engine::Handle<engine::Image> imageIcon;
    engine::Handle<engine::Text> textCount;
    engine::Handle<engine::Button> buttonOK;
    // Played as the prize shows; empty plays nothing.
    std::string revealSound;

    // ---- State -----------------------------------------------------------------
    SpinnerPrizeModel winnerPrize;
    bool setted = false;
    // The prize of this showing was paid.
    bool Claimed() const { return claimed; }

    // ---- Interface ---------------------------------------------------------------
    // The prize is the first datum (a SpinnerPrizeModel); without one nothing is paid (logged).
    void OnShowing(const PopupData& inData) override;
    // Pays the prize (once per showing) and closes the wheel and this popup.
    void OK();
    void OnHiding() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Claim();

    engine::Connections connections;
    bool claimed = true;  // nothing to pay until a prize is shown
};

}  // namespace Veltrasko
