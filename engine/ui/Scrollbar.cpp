/*
 * Keeps a value and a handle size, both from 0 to 1, and shows them through the handle's anchors
 * within its parent. Presses beside the handle page the value, at once and then repeatedly from
 * OnUpdate, while drags place the handle under the pointer. Both go through SetValue, so clamping,
 * snapping to steps, redrawing and notifying happen in one place, Apply. A drag cancels paging, so
 * the two do not compete for the value.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

namespace {

// Holding the bar beside the handle pages once at the press, again after this
// pause and then at this rate.
constexpr float kFirstRepeatSeconds = 0.3f;
constexpr float kRepeatSeconds = 0.1f;

// In these directions value 0 lies at the end with the higher coordinate, so anchors, paging and
// dragging have to mirror it.
bool Reversed(ScrollbarDirection direction) {
    return direction == ScrollbarDirection::TopToBottom || direction == ScrollbarDirection::RightToLeft;
}

glm::vec2 LocalPoint(const UiTransform& rect, glm::vec2 screenPos) {
    return glm::vec2(rect.InverseTransformPoint({screenPos, 0.0f}));
}

}  // namespace

// ---- Value -------------------------------------------------------------------

bool Scrollbar::IsHorizontal() const {
    return direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft;
}

void Scrollbar::SetValue(float newValue) { Apply(newValue, true); }

void Scrollbar::SetValueWithoutNotify(float newValue) { Apply(newValue, false); }

void Scrollbar::Apply(float newValue, bool notify) {
    // NaN has to be caught first, as it would pass through the clamp.
    if (std::isnan(newValue)) {
        Log::Warning("[Scrollbar] " + GetSceneObject().name + ": a NaN value was ignored.");
        return;
    }
    newValue = std::clamp(newValue, 0.0f, 1.0f);
    // Five steps give 4 intervals, so 0.6 becomes round(2.4) / 4 = 0.5. With 0 or 1 steps the
    // value stays continuous.
    if (numberOfSteps > 1) {
        const float stops = static_cast<float>(numberOfSteps - 1);
        newValue = std::round(newValue * stops) / stops;
    }
    // Small drags that snap to the same stop end here without an event.
    if (newValue == value) return;
    value = newValue;
    // The handle is moved before listeners run, so they find the bar already up to date.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

void Scrollbar::SetSize(float newSize) {
    if (std::isnan(newSize)) return;
    newSize = std::clamp(newSize, 0.0f, 1.0f);
    if (newSize == size) return;
    size = newSize;
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    numberOfSteps = std::max(0, steps);
    // The current value may lie between the new stops; applying it again snaps it and notifies if
    // that moved it.
    Apply(value, true);
}

// The anchors are relative to the handle's parent, so that parent serves as the track. Null when
// it is not a UiTransform.
UiTransform* Scrollbar::Track() const {
    UiTransform* handle = handleRect.Get();
    return handle ? dynamic_cast<UiTransform*>(handle->Parent()) : nullptr;
}

void Scrollbar::UpdateVisuals() {
    UiTransform* handle = handleRect.Get();
    if (!handle) return;
    const int axis = IsHorizontal() ? 0 : 1;
    // The handle travels only the part of the track it does not cover. With size 0.25 and value
    // 0.5, movement is 0.375 and the anchors run from 0.375 to 0.625. Reversed at value 0, they
    // run from 0.75 to 1.
    const float movement = value * (1.0f - size);
    glm::vec2 min{0.0f};
    glm::vec2 max{1.0f};
    if (Reversed(direction)) {
        min[axis] = 1.0f - movement - size;
        max[axis] = 1.0f - movement;
    } else {
        min[axis] = movement;
        max[axis] = movement + size;
    }
    handle->SetAnchors(min, max);
}

// ---- Paging --------------------------------------------------------------------

bool Scrollbar::PageTowardPress() {
    UiTransform* handle = handleRect.Get();
    if (!handle || !Track()) return false;
    const int axis = IsHorizontal() ? 0 : 1;
    // The press is converted into the handle's own space on each call, so paging ends once the
    // handle has arrived under it.
    const float at = LocalPoint(*handle, pagingAt)[axis];
    const Rect handleArea = handle->GetRect();
    if (at >= handleArea.Min()[axis] && at <= handleArea.Max()[axis]) return false;
    // A page is one handle length (one screenful of a scroll view), or one stop.
    float page = numberOfSteps > 1 ? 1.0f / static_cast<float>(numberOfSteps - 1) : size;
    // A handle of size 0 would otherwise page by nothing.
    if (page <= 0.0f) page = 0.1f;
    const bool towardLowEnd = at < handleArea.Min()[axis];
    const float before = value;
    // Pressing toward the low end lowers the value, except in a reversed bar, where it raises it.
    SetValue(value + (towardLowEnd != Reversed(direction) ? -page : page));
    // False at either end of the range, which tells callers to stop repeating.
    return value != before;
}

void Scrollbar::DragHandleTo(glm::vec2 screenPos) {
    const UiTransform* track = Track();
    if (!track) return;
    const int axis = IsHorizontal() ? 0 : 1;
    const Rect area = track->GetRect();
    const float length = area.Size()[axis];
    const float remaining = length * (1.0f - size);
    // A handle that fills the track has nowhere to go, and the division below would have no range.
    if (remaining <= 0.0f) return;
    const float centre = LocalPoint(*track, screenPos)[axis] - grabOffset[axis];
    // On a 200-unit track starting at 0 with size 0.25, a centre at 100 puts the low corner at 75.
    // Of the 150 units left to travel that is 0.5.
    const float lowCorner = centre - length * size * 0.5f - area.Min()[axis];
    const float fraction = lowCorner / remaining;
    SetValue(Reversed(direction) ? 1.0f - fraction : fraction);
}

// ---- Pointer handlers --------------------------------------------------------------

void Scrollbar::OnPress(PointerEvent& pointer) {
    Control::OnPress(pointer);
    if (pointer.button != PointerButton::Left || !IsInteractable()) return;
    const UiTransform* handle = handleRect.Get();
    // A press on the handle itself is left for dragging.
    if (handle && handle->WorldRect().Contains(pointer.position)) return;
    paging = true;
    pagingPointer = pointer.pointerId;
    pagingAt = pointer.position;
    nextPageIn = kFirstRepeatSeconds;
    if (!PageTowardPress()) paging = false;
}

void Scrollbar::OnRelease(PointerEvent& pointer) {
    Control::OnRelease(pointer);
    // Lifting a different finger does not stop the paging.
    if (pointer.pointerId == pagingPointer) paging = false;
}

void Scrollbar::OnPressBeforeDrag(PointerEvent& pointer) {
    // The handle follows the finger from the first pixel.
    pointer.useDragThreshold = false;
}

void Scrollbar::OnDragStart(PointerEvent& pointer) {
    if (pointer.button != PointerButton::Left || !IsInteractable()) return;
    // A second finger does not take the handle away from the first.
    if (dragging && dragPointer != pointer.pointerId) return;
    paging = false;
    dragging = true;
    dragPointer = pointer.pointerId;
    grabOffset = glm::vec2(0.0f);
    const UiTransform* handle = handleRect.Get();
    const UiTransform* track = Track();
    if (!handle || !track) return;
    // Grabbing the handle keeps the finger on the same spot of it; grabbing
    // the bar beside it brings the handle's centre to the finger.
    const Rect handleArea = handle->WorldRect();
    if (handleArea.Contains(pointer.pressPosition)) {
        // Uses the press position, so movement made before the drag began still counts.
        grabOffset = LocalPoint(*track, pointer.pressPosition) - LocalPoint(*track, handleArea.Center());
    }
}

void Scrollbar::OnDrag(PointerEvent& pointer) {
    if (!dragging || dragPointer != pointer.pointerId || !IsInteractable()) return;
    DragHandleTo(pointer.position);
}

void Scrollbar::OnDragEnd(PointerEvent& pointer) {
    if (dragPointer != pointer.pointerId) return;
    dragging = false;
    dragPointer.reset();
}

// ---- Lifecycle -----------------------------------------------------------------

void Scrollbar::OnEnable() { UpdateVisuals(); }

// The handle is usually assigned after the bar was enabled.
void Scrollbar::OnStart() { UpdateVisuals(); }

void Scrollbar::OnUpdate() {
    if (!paging) return;
    if (!IsPressed()) {
        paging = false;
        return;
    }
    // Unscaled time keeps the repeat going while the game is paused.
    nextPageIn -= Time::UnscaledDeltaTime();
    while (nextPageIn <= 0.0f) {
        if (!PageTowardPress()) {
            paging = false;
            return;
        }
        // Adding the interval instead of restarting it makes up for long frames: with 0.05 left, a
        // 0.2-second frame pages twice and leaves 0.05.
        nextPageIn += kRepeatSeconds;
    }
}

void Scrollbar::OnDisable() {
    Control::OnDisable();
    paging = false;
    dragging = false;
    dragPointer.reset();
}

}  // namespace engine
