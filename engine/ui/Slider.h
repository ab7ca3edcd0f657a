#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Control.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// Which end of the slider stands for its minimum.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum, shown by a fill and a handle and set
// by pressing or dragging along the slider. Code may also drive it (a loading bar).
//
// The fill's anchors span 0..the normalized value along the slider's axis (and
// 0..1 across it); the handle's anchors sit at the normalized value. Pointers
// map onto the handle's parent rectangle, else the fill's parent, else the
// slider's own.
class Slider : public Control, public IPressBeforeDragHandler, public IDragHandler {
public:
    // Heard with the new value, only when the value actually changes.
    Event<float> onValueChanged;
    Handle<UiTransform> fillRect;
    Handle<UiTransform> handleRect;

    // ---- Range -------------------------------------------------------------
    // Changing the range or rounding keeps the value inside it, notifying when it moves.
    float MinValue() const { return minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);
    SliderDirection Direction() const { return direction; }
    void SetDirection(SliderDirection value);

    // ---- Value -------------------------------------------------------------
    float Value() const { return value; }
    // Clamped to the range and rounded with WholeNumbers to a whole number inside
    // it (a range holding none keeps the clamped value); NaN is refused with a warning.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    // 0 at the minimum, 1 at the maximum (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    // ---- Pointer handlers ----------------------------------------------------
    // Presses and drags with the left button or a touch move the value to the
    // pointer; a press on the handle keeps where on the handle it was, so it does not jump.
    // The first finger owns the slider until it lifts; other fingers move nothing meanwhile.
    void OnPress(PointerEvent& pointer) override;
    void OnRelease(PointerEvent& pointer) override;
    // Drags start at once, without the drag threshold, so the handle follows the finger.
    void OnPressBeforeDrag(PointerEvent& pointer) override;
    void OnDrag(PointerEvent& pointer) override;

    // ---- Lifecycle -------------------------------------------------------------
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    float Constrained(float candidate) const;
    void Apply(float newValue, bool notify);
    void UpdateVisuals();
    bool IsReversed() const;
    int Axis() const;
    void SetFromPointer(const PointerEvent& pointer);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    float value = 0.0f;
    float grabOffset = 0.0f;   // pixels from the handle's centre to the pointer, along the axis
    std::optional<int> owner;  // the pointer that moves the value until it lifts
};

}  // namespace engine
