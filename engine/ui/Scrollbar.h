#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Control.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// Which end of the bar a value of 0 puts the handle at, and which way it runs.
enum class ScrollbarDirection { BottomToTop, TopToBottom, LeftToRight, RightToLeft };

// A bar with a handle that slides along it. The handle is placed by its
// anchors inside its parent (the bar itself or a sliding area child of it): its
// share of the length is `size`, its place the value. Keep the handle's size
// delta and anchored position at zero so it covers exactly its share.
//
// Dragging the handle moves it with the pointer; pressing the bar beside the
// handle moves it one page toward the press, and more pages while the press is
// held, until the handle reaches the pointer. One pointer owns a drag of the
// handle; other fingers' drags are ignored until it lifts.
class Scrollbar : public Control,
                  public IPressBeforeDragHandler,
                  public IDragStartHandler,
                  public IDragHandler,
                  public IDragEndHandler {
public:
    // ---- Setup -------------------------------------------------------------
    Handle<UiTransform> handleRect;
    // Vertical bars run bottom to top unless told otherwise; set LeftToRight
    // (or RightToLeft) for a horizontal bar.
    ScrollbarDirection direction = ScrollbarDirection::BottomToTop;
    // Heard with the new value whenever it changes, except through SetValueWithoutNotify.
    Event<float> onValueChanged;

    // ---- Value -------------------------------------------------------------
    // 0..1; 0 puts the handle at the start of the direction (the bottom for BottomToTop).
    float Value() const { return value; }
    // Clamped to 0..1 and snapped to the steps; NaN is ignored with a warning.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    // The handle's length as a fraction of the bar, 0..1 (NaN ignored).
    float Size() const { return size; }
    void SetSize(float newSize);
    // 0 or 1 for a continuous value; from 2 the value snaps to that many evenly spaced stops.
    int NumberOfSteps() const { return numberOfSteps; }
    void SetNumberOfSteps(int steps);
    // Whether the bar runs along x (LeftToRight, RightToLeft).
    bool IsHorizontal() const;
    // Places the handle for the current value and size; done on every change.
    void UpdateVisuals();

    // ---- Pointer handlers ----------------------------------------------------
    void OnPress(PointerEvent& pointer) override;
    void OnRelease(PointerEvent& pointer) override;
    void OnPressBeforeDrag(PointerEvent& pointer) override;
    void OnDragStart(PointerEvent& pointer) override;
    void OnDrag(PointerEvent& pointer) override;
    void OnDragEnd(PointerEvent& pointer) override;

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Apply(float newValue, bool notify);
    // The handle's parent, which it slides inside.
    UiTransform* Track() const;
    // Moves the value one page toward the held point; false once the handle is on it.
    bool PageTowardPress();
    void DragHandleTo(glm::vec2 screenPos);

    float value = 0.0f;
    float size = 0.2f;
    int numberOfSteps = 0;

    // The pointer paging the bar, its position and the time until the next page.
    int pagingPointer = 0;
    bool paging = false;
    glm::vec2 pagingAt{0.0f};
    float nextPageIn = 0.0f;

    bool dragging = false;
    // The pointer dragging the handle.
    std::optional<int> dragPointer;
    // Where the pointer grabbed the handle, from the handle's centre, in the track's units.
    glm::vec2 grabOffset{0.0f};
};

}  // namespace engine
