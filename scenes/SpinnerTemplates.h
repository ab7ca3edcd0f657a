#pragma once

#include <vector>

#include "engine/core/Color.h"

namespace engine {
class SceneObject;
class SpriteRegistry;
class Transform;
}  // namespace engine

namespace Veltrasko {

class SpinnerButton;
class SpinnerNotEnough;
class SpinnerPopup;
class SpinnerPrizePopup;

// The prize wheel as an editor would author it, in the look of the other popups: the wheel's
// popup ("spinner": a wheel of coloured slices with each prize's icon and amount, a pointer at the
// top, the diamonds the player has, a close button and the spin buttons), the prize popup
// ("spinnerPrize": the prize over a turning burst, and CLAIM), the not-enough popup
// ("spinnerNotEnough") and the wheel's round button for the Home screen, in its top-left corner
// (the settings gear has the top-right one; the level strip and the play button stay clear).
class SpinnerTemplates {
public:
    SpinnerTemplates() = delete;

    static constexpr float kCardHeight = 1500.0f;
    static constexpr float kWheelSize = 700.0f;
    // A slot's icon and amount, carried round the wheel.
    static constexpr float kSlotWidth = 150.0f;
    static constexpr float kSlotHeight = 130.0f;
    static constexpr int kSlotCount = 8;  // slots made; the table fills as many as it has prizes
    static constexpr float kHomeButtonSize = 170.0f;

    // Each under `canvas` (a full-screen canvas of the caller's), to be registered with the
    // PopupManager under their ids.
    static SpinnerPopup& MakeSpinner(engine::Transform& canvas);
    static SpinnerPrizePopup& MakeSpinnerPrize(engine::Transform& canvas);
    static SpinnerNotEnough& MakeSpinnerNotEnough(engine::Transform& canvas);
    // The wheel's button on the Home page (a HomeMenuTemplate page), for SpinnerManager's
    // mainMenuButton.
    static SpinnerButton& MakeHomeButton(engine::SceneObject& homePage);

    // The slices' colours, in turn.
    static std::vector<engine::Color> SlotColors();

    // The icons, drawn from shapes: "spinner_coin" (the top bar's coin, `CoinSprite`), "spinner_diamond",
    // "spinner_close", "spinner_ad".
    static void RegisterSprites(engine::SpriteRegistry& registry);
    static void RegisterSprites();
};

}  // namespace Veltrasko
