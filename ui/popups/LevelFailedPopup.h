#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "framework/GameConstants.h"
#include "framework/popups/Popup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Veltrasko {

class IRewardedAds;
class LevelManager;

// The popup "level_failed": try the level again, or for a challenge go back home ("CONTINUE").
// The keep-playing button offers a rewarded continue; it is shown only when an advertisement can
// be shown and the scene says what continuing means.
class LevelFailedPopup : public Popup {
public:
    static constexpr const char* kTryAgain = "TRY AGAIN";
    static constexpr const char* kContinue = "CONTINUE";

    // ---- Set in the scene ------------------------------------------------------
    engine::Handle<engine::Button> buttonKeepPlaying;
    engine::Handle<engine::Button> buttonTryAgain;
    engine::Handle<engine::Text> textTryAgain;
    // Not owned; null: rewarded advertisements are off.
    IRewardedAds* rewardedAds = nullptr;
    // What an earned continue does (more moves, say): true when the level plays on, false when
    // there was nothing left to continue. Empty: there is no continue.
    std::function<bool()> keepPlaying;

    // ---- State -----------------------------------------------------------------
    engine::Handle<LevelManager> levelManager;  // fetched on the first showing
    bool setted = false;                        // the first showing's set-up is done
    LevelType levelType = LevelType::Normal;
    int32_t levelIndex = 0;

    // The back action leaves it open: it is the only way on from a finished level.
    LevelFailedPopup() { closeOnBack = false; }

    // ---- Hooks -------------------------------------------------------------------
    // Reads the level just lost and names the main button; a challenge publishes CHALLENGE_FAILED.
    void OnShowing(const PopupData& inData) override;

    // ---- Buttons -------------------------------------------------------------------
    // Once per showing: closes, then restarts the level (a challenge: home).
    void TryAgainClicked();
    // Once per showing: a rewarded advertisement ("continue"); when it was earned and the level
    // plays on, the popup closes. Closed early, the popup stays with its choices.
    void KeepPlayingClicked();
    // An advertisement is on screen for this popup.
    bool IsAdvertisementShowing() const { return adShowing; }

    // ---- Lifecycle -------------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine TryAgainClickedAnim();
    // The answer to advertisement request `request`; only the first answer to the latest counts.
    void AdvertisementClosed(uint32_t request, bool rewarded);

    bool chosen = false;     // this showing's button was taken
    uint32_t adRequest = 0;  // the latest advertisement asked for
    bool adShowing = false;  // ... and it has not answered yet
    engine::Connections listening;
};

}  // namespace Veltrasko
