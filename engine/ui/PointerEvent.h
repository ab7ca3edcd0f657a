#pragma once

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Which mouse button a pointer stands for; every touch counts as Left.
enum class PointerButton { Left, Right, Middle };

// Everything known about one pointer (a touch or a mouse button) during a
// gesture, handed to every pointer handler. Positions are screen pixels,
// origin bottom-left, y up.
struct PointerEvent {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;

    // ---- Where -------------------------------------------------------------
    glm::vec2 position{0.0f};
    // Movement since the previous event of this pointer.
    glm::vec2 delta{0.0f};
    // Wheel steps of a wheel event (positive y: the wheel turned away from the player).
    glm::vec2 wheelDelta{0.0f};
    glm::vec2 pressPosition{0.0f};

    // ---- Who ---------------------------------------------------------------
    // The object under the pointer at the last event (null over nothing).
    Handle<SceneObject> hoverTarget;
    // The object that took the press (its press or tap handler).
    Handle<SceneObject> pressTarget;
    // The topmost object hit at the press, whether or not it handles anything.
    Handle<SceneObject> topmostAtPress;
    // The object that receives drag events for this gesture.
    Handle<SceneObject> dragTarget;

    // ---- Gesture state -----------------------------------------------------
    bool dragging = false;
    // Still a tap: no drag has taken the gesture away.
    bool canTap = false;
    // An OnPressBeforeDrag handler may clear it to start dragging at once.
    bool useDragThreshold = true;
    // 1 for a single tap, 2 for a double tap on the same object, ...
    int tapCount = 0;
    // Unscaled engine time of the last press.
    double lastPressTime = 0.0;
};

}  // namespace engine
