#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

namespace {

// Sets anchors only when they differ, so an unchanged slider does not dirty its branch.
void SetAnchorsIfChanged(UiTransform& rect, glm::vec2 min, glm::vec2 max) {
    if (rect.AnchorMin() != min || rect.AnchorMax() != max) rect.SetAnchors(min, max);
}

}  // namespace

// ---- Range -----------------------------------------------------------------------

void Slider::SetMinValue(float newMin) {
    // A NaN bound would spoil the clamping in Constrained and the division in NormalizedValue, so
    // the old bound stays.
    if (std::isnan(newMin)) return;
    minValue = newMin;
    // Applying the current value again pulls it into the new range: 0.2 under a new minimum of 0.5
    // becomes 0.5.
    Apply(value, true);
}

void Slider::SetMaxValue(float newMax) {
    if (std::isnan(newMax)) return;
    maxValue = newMax;
    Apply(value, true);
}

void Slider::SetWholeNumbers(bool newWholeNumbers) {
    wholeNumbers = newWholeNumbers;
    Apply(value, true);
}

void Slider::SetDirection(SliderDirection newDirection) {
    direction = newDirection;
    // Direction affects only where the value is shown, so nobody is notified.
    UpdateVisuals();
}

// ---- Value -----------------------------------------------------------------------

void Slider::SetValue(float newValue) { Apply(newValue, true); }

void Slider::SetValueWithoutNotify(float newValue) { Apply(newValue, false); }

float Slider::NormalizedValue() const {
    // Equal bounds would divide zero by zero below.
    if (minValue == maxValue) return 0.0f;
    // A range set backwards works too, since both differences change sign: from 10 to 0, a value
    // of 2.5 gives 0.75.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    if (std::isnan(normalized)) {
        Log::Warning("[Slider] A NaN normalized value was ignored.");
        return;
    }
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

float Slider::Constrained(float candidate) const {
    // The bounds may stand in either order, but std::clamp needs the lower one first.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float result = std::clamp(candidate, low, high);
    if (!wholeNumbers) return result;
    // Rounding may step past an end that is not whole (2.5 rounds to 3): take
    // the whole number just inside instead; a range with none keeps the clamped value.
    const float rounded = std::round(result);
    if (rounded >= low && rounded <= high) return rounded;
    // In 0..2.5, 2.5 rounds to 3 and falls back to 2. In 0.2..0.4, 0.3 rounds to 0, the next whole
    // number up is 1, and so 0.3 is kept.
    const float inside = rounded > high ? std::floor(high) : std::ceil(low);
    return inside >= low && inside <= high ? inside : result;
}

void Slider::Apply(float newValue, bool notify) {
    if (std::isnan(newValue)) {
        Log::Warning("[Slider] A NaN value was ignored.");
        return;
    }
    const float constrained = Constrained(newValue);
    // The comparison uses the constrained value, so asking for 5 while already at a maximum of 1
    // is no change.
    const bool changed = constrained != value;
    value = constrained;
    // Done even without a change, since the range, the fill or the handle may differ by now, and
    // before the event, so listeners find the looks up to date.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value);
}

// ---- Looks -------------------------------------------------------------------------

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::IsReversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float normalized = NormalizedValue();
    if (UiTransform* fill = fillRect.Get()) {
        glm::vec2 min(0.0f), max(1.0f);
        if (IsReversed())
            min[axis] = 1.0f - normalized;
        else
            max[axis] = normalized;
        SetAnchorsIfChanged(*fill, min, max);
    }
    if (UiTransform* handle = handleRect.Get()) {
        glm::vec2 min(0.0f), max(1.0f);
        min[axis] = max[axis] = IsReversed() ? 1.0f - normalized : normalized;
        SetAnchorsIfChanged(*handle, min, max);
    }
}

// The fill and handle are usually assigned right after the slider is added.
void Slider::OnEnable() { UpdateVisuals(); }

void Slider::OnStart() { UpdateVisuals(); }

void Slider::OnDisable() {
    // A release may not arrive while disabled, and a leftover owner would block every later press.
    owner.reset();
    Control::OnDisable();
}

// ---- Pointers ----------------------------------------------------------------------

void Slider::OnPress(PointerEvent& pointer) {
    Control::OnPress(pointer);
    if (owner || pointer.button != PointerButton::Left) return;
    owner = pointer.pointerId;
    grabOffset = 0.0f;
    if (const UiTransform* handle = handleRect.Get()) {
        const Rect rect = handle->WorldRect();
        // A press 4 pixels past the handle's centre stores 4, which SetFromPointer subtracts
        // again. A press elsewhere keeps 0, which brings the handle's centre to the pointer.
        if (rect.Contains(pointer.position)) grabOffset = pointer.position[Axis()] - rect.Center()[Axis()];
    }
    SetFromPointer(pointer);
}

void Slider::OnPressBeforeDrag(PointerEvent& pointer) {
    if (pointer.button == PointerButton::Left && IsInteractable()) pointer.useDragThreshold = false;
}

void Slider::OnRelease(PointerEvent& pointer) {
    Control::OnRelease(pointer);
    // An empty owner equals no id, so releases of other pointers change nothing.
    if (owner == pointer.pointerId) owner.reset();
}

void Slider::OnDrag(PointerEvent& pointer) {
    if (owner == pointer.pointerId) SetFromPointer(pointer);
}

void Slider::SetFromPointer(const PointerEvent& pointer) {
    // Checked on each drag as well as on the press, so a slider that stops being interactable
    // mid-drag stops moving.
    if (pointer.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    const UiTransform* area = nullptr;
    if (const UiTransform* handle = handleRect.Get()) area = dynamic_cast<const UiTransform*>(handle->Parent());
    if (!area) {
        if (const UiTransform* fill = fillRect.Get()) area = dynamic_cast<const UiTransform*>(fill->Parent());
    }
    if (!area) area = GetUiTransform();
    if (!area) return;
    const Rect rect = area->WorldRect();
    const int axis = Axis();
    const float length = rect.Size()[axis];
    // Written as a negation so that a NaN length is turned away along with zero.
    if (!(length > 0.0f)) return;
    // With the area starting at 100, a length of 200 and an offset of 4, a pointer at 154 lies 50
    // along, giving 0.25, or 0.75 when reversed.
    const float along = pointer.position[axis] - grabOffset - rect.Min()[axis];
    float normalized = std::clamp(along / length, 0.0f, 1.0f);
    if (IsReversed()) normalized = 1.0f - normalized;
    SetNormalizedValue(normalized);
}

}  // namespace engine
