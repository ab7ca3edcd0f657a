#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/game/BaseController.h"

namespace Veltrasko {

// The splash scene's controller: an animated "LOADING" caption and a progress bar that fills on
// a fixed schedule while the game scene loads in the background, held back until the bar is full
// and then two seconds more. The bar does not follow the engine's own progress, which jumps.
class SplashController : public BaseController<> {
public:
    static constexpr const char* kCaption = "LOADING";
    static constexpr float kDotInterval = 0.2f;
    static constexpr float kStartFraction = 0.25f;
    // Each frame the shown fraction closes this share of what is left.
    static constexpr float kApproach = 0.05f;
    static constexpr float kFullPercent = 99.0f;
    static constexpr float kHoldWhenFull = 2.0f;

    // ---- Set in the scene ----------------------------------------------------------
    engine::Handle<engine::Text> textLoading;
    // May be absent: the scene loads all the same.
    engine::Handle<engine::Slider> progressSlider;
    std::string sceneName = "MainScene";

    // ---- State -----------------------------------------------------------------------
    // The fraction shown, 0 to 1.
    float progress = 0.0f;
    // Dots after the caption, 0 to 3.
    int dotCount = 0;

    // ---- Routines -----------------------------------------------------------------------
    // "LOADING", then one dot more every kDotInterval, back to none after three.
    engine::Routine LoadingCaption();
    // Loads the scene with its activation held back, fills the bar and lets the scene in once
    // the bar is full and kHoldWhenFull has passed.
    engine::Routine LoadMyLevel(std::string name);

    // ---- Lifecycle -------------------------------------------------------------------------
    void OnStart() override;
    // The switch to the loaded scene takes the splash with it before the load reports that it is
    // done, so its last line is written here when that is why it goes.
    void OnDestroy() override;

private:
    void LogComplete();

    std::shared_ptr<engine::SceneLoad> load;
    std::string loadingName;
    bool released = false;
    bool completeLogged = false;
};

}  // namespace Veltrasko
