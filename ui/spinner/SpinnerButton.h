#pragma once

#include <string>

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "flow/spinner/ISpinnerButton.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace Veltrasko {

class SpinnerWheel;

// The prize wheel's button in the home menu: opens the wheel; while the free spin is ready it
// carries a badge and its small wheel turns once every few seconds, otherwise it shows the time
// until the next free spin.
class SpinnerButton : public ISpinnerButton {
public:
    // One idle turn, and the pause between turns (seconds of real time).
    static constexpr float kTurnSeconds = 1.0f;
    static constexpr float kMinPause = 3.0f;
    static constexpr float kMaxPause = 5.0f;

    // ---- Settings ------------------------------------------------------------
    engine::Handle<engine::Button> spinnerButton;
    engine::Handle<SpinnerWheel> spinImage;
    engine::Handle<engine::SceneObject> infoContainer;
    engine::Handle<engine::Text> infoText;
    engine::Handle<engine::SceneObject> notificationImage;

    // ---- State ---------------------------------------------------------------
    bool ready = false;

    // ---- Interface -------------------------------------------------------------
    // Opens the popup "spinner".
    void SpinnerClicked();
    void SetAsReady() override;
    void ResetReady() override;
    // Starts the idle turns unless they already run (only while enabled).
    void PlaySpinAnimation();
    void SetTimeRemaining(const std::string& text) override;
    // An idle turn is under way.
    bool Turning() const { return turning; }

    // ---- Lifecycle -------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine IdleSpin();

    engine::Connections connections;
    bool spinning = false;  // the idle routine runs
    bool turning = false;
};

}  // namespace Veltrasko
