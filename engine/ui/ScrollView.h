#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Scrollbar;

// What happens when the content is moved past the viewport's edges.
enum class ScrollEdges {
    Unrestricted,  // it may go anywhere
    Elastic,       // it resists being pulled past an edge and springs back on release
    Clamped,       // it stops at the edges
};

// A scroll view: the player drags `content` around behind `viewport`.
//
// Put the drag on the view by giving the view (or its viewport) a graphic to
// hit, such as a background Image; presses on the content's own graphics
// bubble up to it. The content is usually a child of the viewport. At OnStart
// the view puts a RectClip on the viewport (its own object when none is set)
// unless one is there, so the content is clipped to it.
//
// Positions and velocities are in the content's parent's units (reference
// units under a canvas). Movement runs in OnAfterUpdate on unscaled time, so the
// menus of a paused game still scroll. An axis whose content is not larger
// than the viewport does not scroll; such content rests against the view's
// edge on the side of its pivot (a pivot at the top keeps a short list at the top).
//
// A view that scrolls along one axis only hands a drag that begins mostly
// along the other axis (the travel since the press) to the nearest object
// above it that takes drags, for the whole gesture, and keeps still itself:
// a vertical list inside a horizontally paged menu lets the player swipe pages.
//
// One pointer owns a drag: other fingers' drags are ignored until it lifts.
class ScrollView : public Component,
                   public IPressBeforeDragHandler,
                   public IDragStartHandler,
                   public IDragHandler,
                   public IDragEndHandler,
                   public IWheelHandler {
public:
    // ---- Setup -------------------------------------------------------------
    Handle<UiTransform> content;
    // The window the content shows through; empty uses this object's rectangle.
    Handle<UiTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollEdges edges = ScrollEdges::Elastic;
    // Seconds an Elastic view takes to spring back (the smooth time of the spring).
    float elasticity = 0.1f;
    // Keep moving after release and slow down.
    bool inertia = true;
    // The velocity is multiplied by pow(decelerationRate, seconds) as it coasts.
    float decelerationRate = 0.135f;
    // How far one wheel step moves the content, in the view's units.
    float scrollSensitivity = 120.0f;
    // Kept in step both ways: the bar's size is the visible fraction and
    // moving the bar scrolls the view.
    Handle<Scrollbar> horizontalScrollbar;
    Handle<Scrollbar> verticalScrollbar;
    // Heard with the normalized position in the OnAfterUpdate where it changed.
    Event<glm::vec2> onValueChanged;

    // ---- Position ------------------------------------------------------------
    // 0..1 per axis: x 0 shows the content's left end, 1 its right end; y 0
    // its bottom, 1 its top. An axis that cannot scroll reads 0.
    glm::vec2 NormalizedPosition() const;
    // Moves the content there at once (clamped to 0..1, NaN ignored); axes
    // that cannot scroll stay put.
    void SetNormalizedPosition(glm::vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position);

    // ---- Motion --------------------------------------------------------------
    glm::vec2 Velocity() const { return velocity; }
    void SetVelocity(glm::vec2 value) { velocity = value; }
    // Ends coasting and springing at once.
    void StopMovement() { velocity = glm::vec2(0.0f); }
    bool IsDragging() const { return dragging; }

    // ---- Motion helpers (shared with the paged view) ---------------------------
    // One step of a critically damped spring toward `target` that takes about
    // `smoothTime` seconds; `speed` carries over between steps. Never overshoots.
    static float SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime);
    // How far content pulled `overStretch` past an edge actually moves: it
    // resists more the further it goes and never passes `viewSize`.
    static float RubberDelta(float overStretch, float viewSize);

    // ---- Pointer handlers ----------------------------------------------------
    void OnPressBeforeDrag(PointerEvent& pointer) override;
    void OnDragStart(PointerEvent& pointer) override;
    void OnDrag(PointerEvent& pointer) override;
    void OnDragEnd(PointerEvent& pointer) override;
    // The wheel moves the content by whole steps and stops at the edges, whatever
    // the movement type (a wheel has nothing to spring back from); a view that
    // scrolls one way only takes the wheel in either direction.
    void OnWheel(PointerEvent& pointer) override;

    void OnStart() override;
    void OnAfterUpdate() override;
    void OnDisable() override;

private:
    // The content's and the viewport's rectangles in the viewport's own space.
    struct Bounds {
        Rect view;
        Rect content;
    };
    UiTransform* ViewRect() const;
    bool ComputeBounds(Bounds& bounds) const;
    // Whether the content is larger than the view along the axis.
    bool Scrolls(const Bounds& bounds, int axis) const;
    // How far the content, moved by `delta` (viewport space), must go back to be within the view.
    glm::vec2 CalculateOffset(const Bounds& bounds, glm::vec2 delta) const;
    // Vectors between the viewport's space and the content's parent's space.
    glm::vec2 ViewToContent(glm::vec2 viewVector) const;
    glm::vec2 ContentToView(glm::vec2 contentVector) const;
    void SetContentPosition(glm::vec2 position);
    void SetNormalizedAxis(int axis, float position);

    void HookScrollbars();
    void UnhookScrollbars();
    void UpdateScrollbars(const Bounds& bounds);
    void OnScrollbarMoved(int axis, float value);
    // The nearest object above this one that takes drags, or null.
    SceneObject* EnclosingDragTarget() const;

    glm::vec2 velocity{0.0f};
    bool dragging = false;
    // The pointer whose drag the view follows or hands on; set until that drag ends.
    std::optional<int> dragPointer;
    // A gesture handed to an enclosing view goes there until it ends.
    Handle<SceneObject> handedOffTo;
    glm::vec2 pointerStart{0.0f};  // viewport space
    glm::vec2 contentStart{0.0f};
    glm::vec2 previousPosition{0.0f};
    glm::vec2 reportedPosition{0.0f};
    bool reported = false;
    // The last event of a handed-off gesture, to end it there if this view goes away first.
    PointerEvent handedEvent;

    Handle<Scrollbar> hookedHorizontal;
    Handle<Scrollbar> hookedVertical;
    Connection horizontalListener;
    Connection verticalListener;
};

}  // namespace engine
