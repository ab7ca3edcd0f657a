#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {

// Offsets and speeds below these count as none, so springs and coasting end.
constexpr float kOffsetEpsilon = 0.001f;
constexpr float kStopSpeed = 1.0f;
// A spring this close to the edge is there.
constexpr float kRestDistance = 0.01f;

// The margin keeps rounding noise on equally sized content from counting as scrollable. It also
// means the range that normalized positions divide by is above zero.
bool Overflows(const Rect& view, const Rect& content, int axis) {
    return content.Size()[axis] > view.Size()[axis] + kOffsetEpsilon;
}

// A w of 0 leaves the matrix's translation out, so a movement is rotated and scaled but not
// shifted.
glm::vec2 ApplyVector(const glm::mat4& matrix, glm::vec2 v) { return glm::vec2(matrix * glm::vec4(v, 0.0f, 0.0f)); }

// Calls every live handler of the kind on the object, the way the event
// system would have had the gesture started there.
template <class Handler, class Call>
void Forward(SceneObject& target, Call&& call) {
    // Handles are collected before any call because a handler may add, remove or destroy
    // components, which would upset a loop running over the live list. Each handle is then
    // resolved again just before its call.
    std::vector<Handle<Component>> found;
    for (const auto& component : target.Components()) {
        if (dynamic_cast<Handler*>(component.get())) found.emplace_back(component.get());
    }
    for (const auto& handle : found) {
        Component* component = handle.Get();
        if (component && component->IsActiveAndEnabled() && !component->IsDestroyRequested()) {
            call(*dynamic_cast<Handler*>(component));
        }
    }
}

// Only a live IDragHandler counts; an object that merely listens for the start or end of a drag is
// passed over.
bool TakesDrags(const SceneObject& object) {
    if (object.IsDestroyRequested()) return false;
    for (const auto& component : object.Components()) {
        if (dynamic_cast<const IDragHandler*>(component.get()) && component->IsActiveAndEnabled() &&
            !component->IsDestroyRequested()) {
            return true;
        }
    }
    return false;
}

}  // namespace

// ---- Motion helpers ----------------------------------------------------------------

float ScrollView::SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime) {
    // Without elapsed time the speed must stay as it is, so the next real step carries on from it.
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    // From 0 toward 10 at rest, with smoothTime 0.1 and a step of 0.05, omega is 20, x is 1 and
    // decay about 0.368. The output is then about 2.63 and the carried speed about 73.7.
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A close fit of exp(-x) that stays stable for large steps.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * deltaTime;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or crossed the target from either side. Landing exactly on it and
    // dropping the speed prevents a swing back.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        speed = 0.0f;
    }
    return output;
}

// The result keeps the sign of the pull and nears viewSize without reaching it. For a 400-unit
// view pulled 400 past its edge, pulled is 1 - 1/1.55, about 0.355, so the content shows about 142
// units of gap.
float ScrollView::RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    const float pulled = 1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f);
    return std::copysign(pulled * viewSize, overStretch);
}

// ---- Geometry ----------------------------------------------------------------------

UiTransform* ScrollView::ViewRect() const {
    if (UiTransform* rect = viewport.Get()) return rect;
    return GetUiTransform();
}

// A true result also tells callers that content is set, which is why they use it afterwards
// without another check. Taking all four world corners through the view's inverse transform gives
// an upright box even when the content is rotated or scaled relative to the view.
bool ScrollView::ComputeBounds(Bounds& bounds) const {
    const UiTransform* view = ViewRect();
    const UiTransform* moved = content.Get();
    if (!view || !moved) return false;
    bounds.view = view->GetRect();
    glm::vec3 corners[4];
    moved->GetWorldCorners(corners);
    glm::vec2 min{INFINITY};
    glm::vec2 max{-INFINITY};
    for (const glm::vec3& corner : corners) {
        const glm::vec2 local(view->InverseTransformPoint(corner));
        min = glm::min(min, local);
        max = glm::max(max, local);
    }
    // Content smaller than the view counts as filling it around its pivot, so
    // it rests where it was placed instead of being pushed to an edge.
    const glm::vec2 excess = bounds.view.Size() - (max - min);
    // The padding is split by the pivot. For a 100-high content in a 400-high view, a pivot y of 1
    // puts all 300 units below it, so aligning the padded box with the view leaves the content at
    // the top.
    const glm::vec2 pivot = moved->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] <= 0.0f) continue;
        min[axis] -= excess[axis] * pivot[axis];
        max[axis] += excess[axis] * (1.0f - pivot[axis]);
    }
    bounds.content = {min.x, min.y, max.x - min.x, max.y - min.y};
    return true;
}

bool ScrollView::Scrolls(const Bounds& bounds, int axis) const {
    return (axis == 0 ? horizontal : vertical) && Overflows(bounds.view, bounds.content, axis);
}

// The delta lets a move be tested before it is made. With a view spanning 0 to 400 and content
// spanning -700 to 300, the far edge falls 100 short and the offset is +100. ComputeBounds pads
// content to at least the view's size, so one axis has a gap at one edge at most and the else-if
// is enough. A switched-off axis gets no correction.
glm::vec2 ScrollView::CalculateOffset(const Bounds& bounds, glm::vec2 delta) const {
    glm::vec2 offset{0.0f};
    if (edges == ScrollEdges::Unrestricted) return offset;
    const glm::vec2 min = bounds.content.Min() + delta;
    const glm::vec2 max = bounds.content.Max() + delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        if (min[axis] > bounds.view.Min()[axis] + kOffsetEpsilon) {
            offset[axis] = bounds.view.Min()[axis] - min[axis];
        } else if (max[axis] < bounds.view.Max()[axis] - kOffsetEpsilon) {
            offset[axis] = bounds.view.Max()[axis] - max[axis];
        }
    }
    return offset;
}

// Goes through world space, since the viewport and the content's parent may be scaled or rotated
// differently. Without a parent, world space is already the content's space.
glm::vec2 ScrollView::ViewToContent(glm::vec2 viewVector) const {
    const UiTransform* view = ViewRect();
    const UiTransform* moved = content.Get();
    if (!view || !moved) return viewVector;
    const glm::vec2 world = ApplyVector(view->LocalToWorldMatrix(), viewVector);
    const Transform* parent = moved->Parent();
    return parent ? ApplyVector(parent->WorldToLocalMatrix(), world) : world;
}

glm::vec2 ScrollView::ContentToView(glm::vec2 contentVector) const {
    const UiTransform* view = ViewRect();
    const UiTransform* moved = content.Get();
    if (!view || !moved) return contentVector;
    const Transform* parent = moved->Parent();
    const glm::vec2 world = parent ? ApplyVector(parent->LocalToWorldMatrix(), contentVector) : contentVector;
    return ApplyVector(view->WorldToLocalMatrix(), world);
}

// An unchanged position is not written, so a resting view leaves its content's transform
// untouched.
void ScrollView::SetContentPosition(glm::vec2 position) {
    UiTransform* moved = content.Get();
    if (moved && moved->AnchoredPosition() != position) moved->SetAnchoredPosition(position);
}

// ---- Position ----------------------------------------------------------------------

glm::vec2 ScrollView::NormalizedPosition() const {
    // With a view from 0 to 400 and content from -300 to 700, the range is 600 and the position (0
    // + 300) / 600 = 0.5. The result is not clamped: content pulled past an edge reads below 0 or
    // above 1.
    Bounds bounds;
    if (!ComputeBounds(bounds)) return glm::vec2(0.0f);
    glm::vec2 position{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        if (!Overflows(bounds.view, bounds.content, axis)) continue;
        const float range = bounds.content.Size()[axis] - bounds.view.Size()[axis];
        position[axis] = (bounds.view.Min()[axis] - bounds.content.Min()[axis]) / range;
    }
    return position;
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}

void ScrollView::SetHorizontalNormalizedPosition(float position) { SetNormalizedAxis(0, position); }

void ScrollView::SetVerticalNormalizedPosition(float position) { SetNormalizedAxis(1, position); }

// Leaves the velocity alone, so a coasting view goes on from the new place unless the caller also
// stops it.
void ScrollView::SetNormalizedAxis(int axis, float position) {
    if (std::isnan(position)) {
        Log::Warning("[ScrollView] " + GetSceneObject().name + ": a NaN scroll position was ignored.");
        return;
    }
    Bounds bounds;
    if (!ComputeBounds(bounds) || !Overflows(bounds.view, bounds.content, axis)) return;
    position = std::clamp(position, 0.0f, 1.0f);
    const float range = bounds.content.Size()[axis] - bounds.view.Size()[axis];
    glm::vec2 delta{0.0f};
    // Solves the formula of NormalizedPosition for the content's low edge. With a view from 0 to
    // 400 and content from -300 to 700, position 0.25 asks for a low edge at -150, so delta is
    // +150.
    delta[axis] = bounds.view.Min()[axis] - position * range - bounds.content.Min()[axis];
    SetContentPosition(content->AnchoredPosition() + ViewToContent(delta));
    // The bounds are measured again because the content has just moved.
    if (ComputeBounds(bounds)) UpdateScrollbars(bounds);
}

// ---- Scrollbars ----------------------------------------------------------------------

void ScrollView::HookScrollbars() {
    // OnAfterUpdate repeats this call, so a bar assigned or swapped at run time is picked up
    // there. The comparison makes the repeats cheap and keeps listeners from piling up on one bar.
    if (hookedHorizontal == horizontalScrollbar && hookedVertical == verticalScrollbar) return;
    UnhookScrollbars();
    // The listeners hold a handle instead of the raw pointer, so a bar that outlives the view
    // finds null and does nothing.
    const Handle<ScrollView> self(this);
    if (Scrollbar* bar = horizontalScrollbar.Get()) {
        horizontalListener = bar->onValueChanged.AddListener([self](float value) {
            if (ScrollView* view = self.Get()) view->OnScrollbarMoved(0, value);
        });
        hookedHorizontal = bar;
    }
    if (Scrollbar* bar = verticalScrollbar.Get()) {
        verticalListener = bar->onValueChanged.AddListener([self](float value) {
            if (ScrollView* view = self.Get()) view->OnScrollbarMoved(1, value);
        });
        hookedVertical = bar;
    }
}

void ScrollView::UnhookScrollbars() {
    horizontalListener.Disconnect();
    verticalListener.Disconnect();
    hookedHorizontal.Reset();
    hookedVertical.Reset();
}

// Size is the visible fraction: a 400-unit view on 1000 units of content gives 0.4, and content
// without any extent fills the bar. Setting the value without notifying matters, since a
// notification would come back through OnScrollbarMoved and stop the movement being shown.
void ScrollView::UpdateScrollbars(const Bounds& bounds) {
    const glm::vec2 position = NormalizedPosition();
    Scrollbar* bars[2] = {hookedHorizontal.Get(), hookedVertical.Get()};
    for (int axis = 0; axis < 2; ++axis) {
        if (!bars[axis]) continue;
        const float contentSize = bounds.content.Size()[axis];
        bars[axis]->SetSize(contentSize > 0.0f ? bounds.view.Size()[axis] / contentSize : 1.0f);
        bars[axis]->SetValueWithoutNotify(position[axis]);
    }
}

void ScrollView::OnScrollbarMoved(int axis, float value) {
    // The bar takes over from any coasting.
    StopMovement();
    SetNormalizedAxis(axis, value);
}

// ---- Dragging ------------------------------------------------------------------------

SceneObject* ScrollView::EnclosingDragTarget() const {
    // The search starts at the parent, so the view cannot hand a gesture to itself.
    for (SceneObject* at = GetSceneObject().ParentObject(); at; at = at->ParentObject()) {
        if (TakesDrags(*at)) return at;
    }
    return nullptr;
}

void ScrollView::OnPressBeforeDrag(PointerEvent&) {
    // A finger on the view catches it, unless another finger is dragging it.
    if (!dragPointer) StopMovement();
}

void ScrollView::OnDragStart(PointerEvent& pointer) {
    if (pointer.button != PointerButton::Left) return;
    // A second finger does not take the list away from the first.
    if (dragPointer && *dragPointer != pointer.pointerId) return;
    dragPointer = pointer.pointerId;
    handedOffTo.Reset();
    dragging = false;
    if (horizontal != vertical) {
        const glm::vec2 travel = pointer.position - pointer.pressPosition;
        const bool across =
            vertical ? std::fabs(travel.x) > std::fabs(travel.y) : std::fabs(travel.y) > std::fabs(travel.x);
        if (across) {
            if (SceneObject* outer = EnclosingDragTarget()) {
                handedOffTo = outer;
                handedEvent = pointer;
                Forward<IDragStartHandler>(*outer, [&](IDragStartHandler& h) { h.OnDragStart(pointer); });
                return;
            }
        }
    }
    const UiTransform* view = ViewRect();
    if (!view || !content) {
        dragPointer.reset();
        return;
    }
    pointerStart = glm::vec2(view->InverseTransformPoint({pointer.position, 0.0f}));
    contentStart = content->AnchoredPosition();
    dragging = true;
}

void ScrollView::OnDrag(PointerEvent& pointer) {
    // An empty dragPointer equals no id, so this also drops drags that were never accepted.
    if (dragPointer != pointer.pointerId) return;
    if (SceneObject* outer = handedOffTo.Get()) {
        handedEvent = pointer;
        Forward<IDragHandler>(*outer, [&](IDragHandler& h) { h.OnDrag(pointer); });
        return;
    }
    // If the outer object disappears in the middle of a gesture, its handle is empty but dragging
    // is still false, so the rest of the gesture does not suddenly move this view.
    if (!dragging || pointer.button != PointerButton::Left) return;
    Bounds bounds;
    const UiTransform* view = ViewRect();
    if (!view || !ComputeBounds(bounds)) return;
    glm::vec2 pointerDelta = glm::vec2(view->InverseTransformPoint({pointer.position, 0.0f})) - pointerStart;
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(bounds, axis)) pointerDelta[axis] = 0.0f;
    }
    const glm::vec2 current = content->AnchoredPosition();
    glm::vec2 position = contentStart + ViewToContent(pointerDelta);
    // The bounds describe the content where it is now, so the proposed position is passed as its
    // difference from the current one.
    const glm::vec2 offset = CalculateOffset(bounds, ContentToView(position - current));
    // This puts the content exactly at the edge. An Elastic view then gives part of the pull back
    // below: offset points toward the view, so subtracting a share with the same sign moves the
    // content out again.
    position += ViewToContent(offset);
    if (edges == ScrollEdges::Elastic) {
        // Pulled past an edge, the content follows less and less of the finger.
        glm::vec2 give{0.0f};
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) give[axis] = RubberDelta(offset[axis], bounds.view.Size()[axis]);
        }
        position -= ViewToContent(give);
    }
    SetContentPosition(position);
}

void ScrollView::OnDragEnd(PointerEvent& pointer) {
    if (dragPointer != pointer.pointerId) return;
    dragPointer.reset();
    if (SceneObject* outer = handedOffTo.Get()) {
        // Cleared before the call, so a handler that disables this view does not make OnDisable
        // send a second end.
        handedOffTo.Reset();
        Forward<IDragEndHandler>(*outer, [&](IDragEndHandler& h) { h.OnDragEnd(pointer); });
        return;
    }
    if (pointer.button != PointerButton::Left) return;
    // The velocity measured during the drag is kept, and the next OnAfterUpdate coasts or springs
    // with it.
    dragging = false;
}

void ScrollView::OnWheel(PointerEvent& pointer) {
    // A drag in progress wins over the wheel, since OnDrag would overwrite the wheel's move from
    // its stored start anyway.
    if (!IsActiveAndEnabled() || !content || dragging) return;
    Bounds bounds;
    if (!ComputeBounds(bounds)) return;
    glm::vec2 steps = pointer.wheelDelta;
    if (!std::isfinite(steps.x) || !std::isfinite(steps.y)) return;
    if (vertical && !horizontal) {
        // The stronger direction counts, so a sideways touchpad scroll of (3, 1) moves a vertical
        // view by 3 steps.
        if (std::abs(steps.x) > std::abs(steps.y)) steps.y = steps.x;
        steps.x = 0.0f;
    } else if (horizontal && !vertical) {
        // Turning the wheel toward the player goes on along the row, as it goes on down a list.
        if (std::abs(steps.y) > std::abs(steps.x)) steps.x = -steps.y;
        steps.y = 0.0f;
    }
    // Away from the player shows what is above (or to the left): the content moves down (or right).
    glm::vec2 move(-steps.x * scrollSensitivity, -steps.y * scrollSensitivity);
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(bounds, axis)) move[axis] = 0.0f;
    }
    // Leaving here keeps any coasting alive when the wheel has nothing it can move.
    if (move == glm::vec2(0.0f)) return;
    const glm::vec2 current = content->AnchoredPosition();
    glm::vec2 position = current + ViewToContent(move);
    if (edges != ScrollEdges::Unrestricted) {
        // With 50 units left before the edge, a 120-unit step goes 70 too far and the offset takes
        // those 70 back. Elastic views are held to the edge here as well.
        position += ViewToContent(CalculateOffset(bounds, ContentToView(position - current)));
    }
    // Old velocity would otherwise carry the content on from where the wheel put it.
    StopMovement();
    SetContentPosition(position);
}

// ---- Lifecycle -------------------------------------------------------------------------

void ScrollView::OnStart() {
    HookScrollbars();
    if (UiTransform* view = ViewRect(); view && !view->GetSceneObject().GetComponent<RectClip>()) {
        view->GetSceneObject().AddComponent<RectClip>();
    }
    // Keeps the first OnAfterUpdate from mistaking the content's initial placement for movement.
    if (content) previousPosition = content->AnchoredPosition();
}

// Handles one of two cases per frame: a free view springs or coasts, a dragged one has its
// velocity measured. Bars and listeners come last so that they see the final position. A zero time
// step skips both cases, which also avoids dividing by it, but still refreshes the bars.
void ScrollView::OnAfterUpdate() {
    HookScrollbars();
    Bounds bounds;
    if (!ComputeBounds(bounds)) return;
    const float dt = Time::UnscaledDeltaTime();
    const glm::vec2 current = content->AnchoredPosition();
    if (dt > 0.0f && !dragging) {
        const glm::vec2 offset = CalculateOffset(bounds, glm::vec2(0.0f));
        if (offset != glm::vec2(0.0f) || velocity != glm::vec2(0.0f)) {
            const glm::vec2 offsetInContent = ViewToContent(offset);
            glm::vec2 position = current;
            for (int axis = 0; axis < 2; ++axis) {
                if (edges == ScrollEdges::Elastic && offset[axis] != 0.0f) {
                    // The place where this axis meets the edge, in the anchored position's units.
                    // The existing velocity feeds the spring, so content coasting outward first
                    // slows and then returns.
                    const float edge = position[axis] + offsetInContent[axis];
                    float speed = velocity[axis];
                    position[axis] = SmoothDamp(position[axis], edge, speed, elasticity, dt);
                    // The spring approaches its target ever more slowly, so the last stretch is
                    // snapped to let the movement end.
                    if (std::fabs(edge - position[axis]) < kRestDistance) {
                        position[axis] = edge;
                        speed = 0.0f;
                    }
                    velocity[axis] = speed;
                } else if (inertia && Scrolls(bounds, axis)) {
                    // Raising the rate to the elapsed time makes the slowdown independent of the
                    // frame rate. At 0.135, a speed of 1000 falls to about 367 after half a second
                    // and to 135 after a full one.
                    velocity[axis] *= std::pow(decelerationRate, dt);
                    if (std::fabs(velocity[axis]) < kStopSpeed) velocity[axis] = 0.0f;
                    position[axis] += velocity[axis] * dt;
                } else {
                    // Clears speed on an axis that may not coast; otherwise it would wait there
                    // and take effect once the axis could scroll.
                    velocity[axis] = 0.0f;
                }
            }
            if (edges == ScrollEdges::Clamped) {
                // Checks the position about to be set, not the present one, so a Clamped view
                // shows no frame beyond its edge.
                const glm::vec2 back = CalculateOffset(bounds, ContentToView(position - current));
                position += ViewToContent(back);
                // Coasting into an edge stops there.
                for (int axis = 0; axis < 2; ++axis) {
                    if (back[axis] != 0.0f) velocity[axis] = 0.0f;
                }
            }
            SetContentPosition(position);
        }
    }
    if (dt > 0.0f && dragging && inertia) {
        // Drag handlers have already moved the content, so the difference from the last pass is
        // the finger's effect. Blending evens out jerky input: at a step of 0.02 the weight is
        // 0.2, so a measured 500 lifts a velocity of 0 to 100. The cap stops frames longer than a
        // tenth of a second from overshooting the measurement.
        const glm::vec2 measured = (current - previousPosition) / dt;
        velocity = glm::mix(velocity, measured, std::min(1.0f, dt * 10.0f));
    }
    // Read again rather than taken from current, since the spring or coasting may have moved the
    // content in this pass.
    previousPosition = content->AnchoredPosition();

    if (!ComputeBounds(bounds)) return;
    UpdateScrollbars(bounds);
    const glm::vec2 position = NormalizedPosition();
    // The first pass only records where the view starts; listeners hear of changes after that.
    if (!reported || position != reportedPosition) {
        const bool first = !reported;
        reported = true;
        reportedPosition = position;
        if (!first) onValueChanged.Invoke(position);
    }
}

// Drops the drag and velocity so nothing resumes when the view is enabled again. The bars are
// hooked again by the next OnAfterUpdate.
void ScrollView::OnDisable() {
    UnhookScrollbars();
    dragging = false;
    dragPointer.reset();
    velocity = glm::vec2(0.0f);
    // A gesture handed to an enclosing view must still end there.
    if (SceneObject* outer = handedOffTo.Get()) {
        handedOffTo.Reset();
        Forward<IDragEndHandler>(*outer, [&](IDragEndHandler& h) { h.OnDragEnd(handedEvent); });
    }
}

}  // namespace engine
