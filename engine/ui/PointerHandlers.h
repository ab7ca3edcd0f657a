#pragma once

namespace engine {

struct PointerEvent;

// Mix-in interfaces a component inherits to receive pointer events. The pointer
// dispatcher finds them on the object under the pointer or its nearest ancestor
// that has an active, enabled component implementing the interface.

// ---- Press -------------------------------------------------------------------
class IPressHandler {
public:
    virtual ~IPressHandler() = default;
    virtual void OnPress(PointerEvent& pointer) = 0;
};

// Sent to the object that took the press, when the pointer is released or a
// drag elsewhere takes the gesture over.
class IReleaseHandler {
public:
    virtual ~IReleaseHandler() = default;
    virtual void OnRelease(PointerEvent& pointer) = 0;
};

// Pressed and released on the same object, without a drag taking it away.
class ITapHandler {
public:
    virtual ~ITapHandler() = default;
    virtual void OnTap(PointerEvent& pointer) = 0;
};

// ---- Drag --------------------------------------------------------------------
// At the press, on the object that would be dragged.
class IPressBeforeDragHandler {
public:
    virtual ~IPressBeforeDragHandler() = default;
    virtual void OnPressBeforeDrag(PointerEvent& pointer) = 0;
};

class IDragStartHandler {
public:
    virtual ~IDragStartHandler() = default;
    virtual void OnDragStart(PointerEvent& pointer) = 0;
};

// Every move while dragging; pointer.delta is the movement since the last event.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEvent& pointer) = 0;
};

class IDragEndHandler {
public:
    virtual ~IDragEndHandler() = default;
    virtual void OnDragEnd(PointerEvent& pointer) = 0;
};

// ---- Wheel -------------------------------------------------------------------

// A mouse wheel or touchpad scroll over the object; pointer.wheelDelta is in
// wheel steps, positive y away from the player (content moves down the list).
class IWheelHandler {
public:
    virtual ~IWheelHandler() = default;
    virtual void OnWheel(PointerEvent& pointer) = 0;
};

}  // namespace engine
