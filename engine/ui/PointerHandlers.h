#pragma once

namespace engine {

struct PointerEventData;

// Mix-in interfaces a component inherits to receive pointer events. The event
// system finds them on the object under the pointer or its nearest ancestor
// that has an active, enabled component implementing the interface.

// ---- Press -------------------------------------------------------------------
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

// Sent to the object that took the press, when the pointer is released or a
// drag elsewhere takes the gesture over.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// Pressed and released on the same object, without a drag taking it away.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// ---- Drag --------------------------------------------------------------------
// At the press, on the object that would be dragged.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

// Every move while dragging; eventData.delta is the movement since the last event.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// ---- Wheel -------------------------------------------------------------------

// A mouse wheel or touchpad scroll over the object; eventData.scrollDelta is in
// wheel steps, positive y away from the player (content moves down the list).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine
