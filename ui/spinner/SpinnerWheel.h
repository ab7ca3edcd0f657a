#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IUiDrawable.h"

namespace Veltrasko {

// The prize wheel drawn from shapes: a rim, one coloured slice per prize, a hub and, at the top, a
// pointer that kicks aside as each border between slices passes under it. The wheel's turn is an
// angle in degrees counter-clockwise that keeps counting past 360; a slot whose angle is A stands
// under the pointer when the turn is A (plus whole turns). The slot widgets (icon and amount) are
// kept upright and carried round with their slice.
class SpinnerWheel : public engine::Graphic, public engine::IUiDrawable {
public:
    // ---- Settings ------------------------------------------------------------
    // Slice colours, used in turn; none draws grey slices.
    std::vector<engine::Color> slotColors;
    engine::Color rimColor = engine::Color::White();
    engine::Color hubColor = engine::Color::White();
    engine::Color pointerColor = engine::Color::Black();
    // The rim's width and the hub's radius, as fractions of the wheel's radius.
    float rimWidth = 0.07f;
    float hubRadius = 0.16f;
    // Where the slot widgets' centres stand, as a fraction of the wheel's radius.
    float slotRadius = 0.62f;
    // The pointer at the top; a small wheel (the home button's) has none.
    bool drawPointer = true;
    // Played at each tick of the pointer; empty plays nothing.
    std::string tickSound;
    // How far the pointer kicks at a tick and how fast it comes back (degrees, degrees a second).
    static constexpr float kTickTilt = 28.0f;
    static constexpr float kTiltRecovery = 240.0f;

    // Carried round with the slots, one per slot in the same order (may be shorter).
    std::vector<engine::Handle<engine::UiTransform>> slotWidgets;

    SpinnerWheel() { hitTarget = false; }

    // ---- The slots -------------------------------------------------------------
    // The slots' angles in wheel order (each in [0, 360)).
    void SetSlots(std::vector<float> angles);
    const std::vector<float>& SlotAngles() const { return slotAngles; }
    // The slot whose slice is under the pointer at the current turn, or -1 without slots.
    int SlotUnderPointer() const;
    // The slice borders as slot angles: border i runs between slot i and the slot next round
    // from it (by angle).
    std::vector<float> BorderAngles() const;

    // ---- Turning -----------------------------------------------------------------
    float Angle() const { return angle; }
    // Turns the wheel to `degrees`, ticking once for each border that passes the pointer on the way.
    void SetAngle(float degrees);
    // Back to no turn at once, without ticking.
    void ResetTurn();
    // Ticks so far; the pointer's current kick in degrees.
    int Ticks() const { return ticks; }
    float PointerTilt() const { return pointerTilt; }
    // Borders at these slot angles that pass the pointer while the turn goes from `from` to `to`.
    static int Crossings(const std::vector<float>& borders, float from, float to);

    // ---- Drawing -------------------------------------------------------------------
    // Where a slot angle stands on screen at the current turn, as degrees counter-clockwise from
    // the positive x axis.
    float ScreenDirection(float slotAngle) const;
    void DrawUi(const engine::UiDrawContext& context) const override;
    void DrawUiAfterChildren(const engine::UiDrawContext& context) const override;

    // ---- Lifecycle -------------------------------------------------------------------
    void OnCreate() override { PlaceSlotWidgets(); }
    void OnUpdate() override;

private:
    void PlaceSlotWidgets();

    std::vector<float> slotAngles;
    float angle = 0.0f;
    int ticks = 0;
    float pointerTilt = 0.0f;
};

}  // namespace Veltrasko
