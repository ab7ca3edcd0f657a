/*
 * Queued pointer input becomes handler calls on game objects. Process drains the queue in order,
 * and one PointerState for each pointer id carries a gesture from Press through Move and Drag to
 * Release. A target is found in two steps: RaycastTop picks the frontmost graphic at a point, then
 * FindHandler climbs from its object to the nearest one that can answer. Execute makes the calls
 * and contains their exceptions, so a failing handler does not leave a gesture half processed.
 * Callbacks can change the scene, which is why targets held across calls are kept in the event
 * data and fetched again before use.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IUiDrawable.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

namespace {

// True when the object or an ancestor is waiting for end-of-frame destruction.
bool IsGoingAway(const GameObject& object) {
    // The walk starts at the object itself, so a request on it or on any parent counts.
    for (const GameObject* at = &object; at; at = at->ParentObject()) {
        if (at->IsDestroyRequested()) return true;
    }
    return false;
}

// Judges the component alone; callers pair it with IsGoingAway, which covers the object and its
// parents.
bool Receives(const Component& component) {
    return component.IsActiveAndEnabled() && !component.IsDestroyRequested();
}

// ---- Handler lookup ----------------------------------------------------------

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& component : object.Components()) {
        // The cast comes first because it is false for other kinds of component, which then need
        // no state check.
        if (dynamic_cast<Handler*>(component.get()) && Receives(*component)) return true;
    }
    return false;
}

// The object itself or its nearest ancestor with a live handler of the kind.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* at = start; at; at = at->ParentObject()) {
        // An object that is going away is passed over, but the climb goes on. Everything below a
        // marked parent fails the same test, so the result can only lie above the topmost marked
        // object.
        if (HasHandler<Handler>(*at) && !IsGoingAway(*at)) return at;
    }
    return nullptr;
}

// Calls every live handler of the kind on the object; a throwing handler is
// logged and the others still run.
template <class Handler, class Call>
void Execute(GameObject* target, const char* hookName, Call&& call) {
    if (!target || IsGoingAway(*target)) return;
    // Handlers may add components, so walk a list of handles, not the object's own list.
    std::vector<Handle<Component>> found;
    for (const auto& component : target->Components()) {
        // Collected by kind only; whether a component may receive is decided just before its own
        // call.
        if (dynamic_cast<Handler*>(component.get())) found.emplace_back(component.get());
    }
    for (const auto& handle : found) {
        Component* component = handle.Get();
        // An earlier handler in this loop may have destroyed or disabled this one, so both are
        // tested here rather than while collecting.
        if (!component || !Receives(*component)) continue;
        try {
            // The cast cannot give null, since only components that passed the same cast were
            // collected.
            call(*dynamic_cast<Handler*>(component));
        } catch (const std::exception& error) {
            Debug::LogException("[EventSystem] " + component->TypeName() + "." + hookName + " threw: " + error.what());
        } catch (...) {
            Debug::LogException("[EventSystem] " + component->TypeName() + "." + hookName + " threw an unknown exception.");
        }
    }
}

// ---- Raycast ordering --------------------------------------------------------

bool TakesPointers(const Graphic& graphic) {
    // Also guarantees a non-null canvas for every graphic it accepts, which KeyOf relies on.
    if (!graphic.raycastTarget || !Receives(graphic) || IsGoingAway(graphic.GetGameObject())) return false;
    const Canvas* canvas = graphic.GetCanvas();
    if (!canvas) return false;
    // One disabled canvas anywhere up the chain takes the graphics of all canvases nested in it
    // out of the running.
    for (const Canvas* at = canvas; at; at = at->ParentCanvas()) {
        if (!at->IsEnabled()) return false;
    }
    return CanvasGroup::EffectiveBlocksRaycasts(graphic.GetGameObject());
}

// Every raycast filter on the graphic's object and above it lets the point through.
bool PassesFilters(const Graphic& graphic, glm::vec2 screenPos) {
    // Starts at the graphic's own transform, so a filter beside the graphic counts as well as
    // those above it. The first veto settles the matter, and inactive filters have no say.
    for (const Transform* at = &graphic.GetGameObject().GetTransform(); at; at = at->Parent()) {
        for (const auto& component : at->GetGameObject().Components()) {
            if (!component->IsActiveAndEnabled()) continue;
            const auto* filter = dynamic_cast<const IRaycastFilter*>(component.get());
            if (filter && !filter->IsRaycastLocationValid(screenPos)) return false;
        }
    }
    return true;
}

// Larger keys are drawn later, so they are on top.
struct DrawKey {
    int modeRank = 0;
    int sortingOrder = 0;
    std::vector<int> path;  // scene id, root index, then sibling indices down to the object

    friend bool operator<(const DrawKey& a, const DrawKey& b) {
        if (a.modeRank != b.modeRank) return a.modeRank < b.modeRank;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        // Vectors compare element by element and a prefix is smaller than its extension, so a
        // parent sorts below its children and a whole subtree below the next sibling: {5,2} <
        // {5,2,1} < {5,3}.
        return a.path < b.path;
    }
};

// The graphic must have a canvas, as TakesPointers ensures. The path is gathered from the object
// upwards and then reversed: sibling index 3 under sibling index 1 under root 2 of scene 5 is
// pushed as 3, 1, 2, 5 and becomes {5,2,1,3}.
DrawKey KeyOf(const Graphic& graphic) {
    const Canvas* canvas = graphic.GetCanvas();
    DrawKey key;
    // Rank is compared before sorting order, so an overlay canvas beats the other modes whatever
    // their sorting orders are.
    key.modeRank = canvas->EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
    key.sortingOrder = canvas->EffectiveSortingOrder();
    const GameObject* at = &graphic.GetGameObject();
    for (; at->ParentObject(); at = at->ParentObject()) key.path.push_back(at->GetTransform().GetSiblingIndex());
    int rootIndex = 0;
    int sceneId = 0;
    if (const Scene* scene = at->GetScene()) {
        const auto& roots = scene->GetRootGameObjects();
        // A root missing from the list gets the list's size as its index, which places it after
        // the listed ones. Without a scene both numbers stay 0.
        rootIndex = static_cast<int>(std::find(roots.begin(), roots.end(), at) - roots.begin());
        sceneId = scene->Id();
    }
    key.path.push_back(rootIndex);
    key.path.push_back(sceneId);
    std::reverse(key.path.begin(), key.path.end());
    return key;
}

PointerButton ButtonOf(int pointerId) {
    if (pointerId == -2) return PointerButton::Right;
    if (pointerId == -3) return PointerButton::Middle;
    return PointerButton::Left;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine(engine) {}

// ---- Input -------------------------------------------------------------------

void EventSystem::QueuePointerDown(int pointerId, glm::vec2 screenPos) {
    // Nothing is raycast or called yet; the position is judged against the scene as it stands when
    // Process runs.
    queue.push_back({PointerAction::Down, pointerId, screenPos});
}

void EventSystem::QueuePointerMove(int pointerId, glm::vec2 screenPos) {
    queue.push_back({PointerAction::Move, pointerId, screenPos});
}

void EventSystem::QueuePointerUp(int pointerId, glm::vec2 screenPos) {
    queue.push_back({PointerAction::Up, pointerId, screenPos});
}

void EventSystem::QueueScroll(glm::vec2 screenPos, glm::vec2 steps) {
    // Scrolling goes through the mouse pointer's state, so its handlers see that pointer's current
    // gesture data.
    queue.push_back({PointerAction::Scroll, kMousePointerId, screenPos, steps});
}

void EventSystem::Process() {
    if (queue.empty()) return;
    // Hits must see this frame's screen, even before the canvases' own Update.
    for (Canvas* canvas : engine.FindObjectsOfType<Canvas>()) {
        if (canvas->IsEnabled()) canvas->RefreshIfScreenChanged();
    }
    // Events queued by handlers wait for the next frame.
    const std::vector<QueuedPointer> batch = std::exchange(queue, {});
    for (const QueuedPointer& event : batch) {
        // The first event of an id creates its state. Nothing here erases it, so clickCount,
        // lastPress and the last hover survive between gestures.
        PointerState& state = pointers[event.pointerId];
        state.data.pointerId = event.pointerId;
        state.data.button = ButtonOf(event.pointerId);
        switch (event.action) {
            case PointerAction::Down: Press(state, event.position); break;
            case PointerAction::Move: Move(state, event.position); break;
            case PointerAction::Up: Release(state, event.position); break;
            case PointerAction::Scroll: Scroll(state, event.position, event.scroll); break;
        }
    }
}

// ---- Gestures ----------------------------------------------------------------

void EventSystem::Scroll(PointerState& state, glm::vec2 position, glm::vec2 steps) {
    // The wheel never starts or ends a gesture; a held button keeps its own.
    PointerEventData event = state.data;
    // Only the copy is changed. Writing the position into state.data would move the base from
    // which the next Move computes its delta.
    event.position = position;
    event.scrollDelta = steps;
    // A miss needs no test of its own: FindHandler returns null for a null start, and Execute
    // ignores a null target.
    GameObject* target = FindHandler<IScrollHandler>(RaycastTop(position));
    Execute<IScrollHandler>(target, "OnScroll", [&](IScrollHandler& handler) { handler.OnScroll(event); });
}

void EventSystem::Press(PointerState& state, glm::vec2 position) {
    // A press without the release of the previous one: the platform lost it.
    if (state.pressed) Release(state, state.data.position);
    PointerEventData& data = state.data;
    data.position = position;
    data.delta = {0.0f, 0.0f};
    data.pressPosition = position;
    data.dragging = false;
    data.eligibleForClick = true;
    data.useDragThreshold = true;

    GameObject* hit = RaycastTop(position);
    data.pointerEnter = hit;
    data.rawPointerPress = hit;
    // The nearest down handler wins, and a click handler is only the fallback. If the down handler
    // sits on a child of the clickable object, the child becomes the pressed one and Release finds
    // no match for a click.
    GameObject* pressed = FindHandler<IPointerDownHandler>(hit);
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit);

    const double now = engine.GetTime().unscaledTime;
    // Each press is timed against the one before it, not the first of the series. With
    // multiClickSeconds at 0.3, presses on one object at 1.0, 1.2 and 1.4 seconds count 1, 2 and
    // 3. A press on nothing, on another object or too late starts again at 1.
    if (pressed && state.lastPress == pressed && now - data.clickTime < multiClickSeconds) {
        data.clickCount += 1;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    state.lastPress = pressed;
    data.pointerPress = pressed;
    state.pressed = true;

    // The press fields are all set by now, so the handler sees its own click count and target.
    Execute<IPointerDownHandler>(pressed, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });

    // Looked up after OnPointerDown has run, so a drag handler enabled or disabled by that call is
    // taken into account.
    data.pointerDrag = FindHandler<IDragHandler>(hit);
    Execute<IInitializePotentialDragHandler>(data.pointerDrag.Get(), "OnInitializePotentialDrag",
                                             [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(PointerState& state, glm::vec2 position) {
    PointerEventData& data = state.data;
    // Must come before position is overwritten. Moving from (10,10) to (14,13) gives (4,3).
    data.delta = position - data.position;
    data.position = position;
    data.pointerEnter = RaycastTop(position);
    // A move that goes nowhere still refreshes the hover but sends no drag calls.
    if (state.pressed && data.delta != glm::vec2(0.0f)) Drag(state);
}

void EventSystem::Drag(PointerState& state) {
    PointerEventData& data = state.data;
    GameObject* dragged = data.pointerDrag.Get();
    // Null when nothing draggable was under the press or the object has been destroyed since.
    if (!dragged) return;
    if (!data.dragging) {
        const glm::vec2 travel = data.position - data.pressPosition;
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Squared lengths avoid a square root, and travel counts from the press point, so slow
        // movement adds up. With a threshold of 10, travel (6,7) gives 85 < 100 and waits, while
        // (6,8) gives 100 and starts the drag.
        if (data.useDragThreshold && glm::dot(travel, travel) < threshold * threshold) return;
        Execute<IBeginDragHandler>(dragged, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Set after the call, so OnBeginDrag still sees false. From here on Release owes the
        // object an OnEndDrag.
        data.dragging = true;
    }
    // When the pressed object is also the dragged one, it keeps its press and can still be clicked
    // on release.
    if (data.pointerPress != data.pointerDrag) {
        // The drag takes the gesture over from whatever was pressed.
        Execute<IPointerUpHandler>(data.pointerPress.Get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        // Cleared so that Release does not send a second OnPointerUp. Later moves enter this block
        // again, but Execute ignores the null target.
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // The handle is read again because the calls above may have destroyed the object.
    Execute<IDragHandler>(data.pointerDrag.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerState& state, glm::vec2 position) {
    PointerEventData& data = state.data;
    // A release without a press only updates position and hover; releasedFrame stays as it was.
    if (!state.pressed) {
        Move(state, position);
        return;
    }
    // Lets the drag reach the release point before the gesture ends.
    if (position != data.position) Move(state, position);
    data.delta = {0.0f, 0.0f};
    // Raycast again even after Move, since its drag handlers may have changed what lies under the
    // pointer.
    GameObject* over = RaycastTop(position);
    data.pointerEnter = over;

    GameObject* pressed = data.pointerPress.Get();
    Execute<IPointerUpHandler>(pressed, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The click needs the release to land on the pressed object or on something whose nearest
    // click handler is that object. Sliding off and letting go cancels it; sliding back first does
    // not.
    if (pressed && data.eligibleForClick && FindHandler<IPointerClickHandler>(over) == pressed) {
        Execute<IPointerClickHandler>(pressed, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        Execute<IEndDragHandler>(data.pointerDrag.Get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }

    // The gesture is cleared only after the last callback, so up, click and end-of-drag handlers
    // all see its data.
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    state.pressed = false;
    // Keeps IsPointerOverGameObject answering for this pointer until the frame is over.
    state.releasedFrame = engine.GetTime().frameCount;
}

// ---- Queries -------------------------------------------------------------------

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) return false;
    const PointerState& state = it->second;
    // Negative ids count as present at all times; other ids only while pressed and in the frame of
    // their release.
    const bool present = state.pressed || pointerId < 0 || state.releasedFrame == engine.GetTime().frameCount;
    // Answers from the last recorded hit, without a new raycast.
    return present && state.data.pointerEnter;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = pointers.find(pointerId);
    // Points into the stored state, so later events show through it; null for an id that has sent
    // no event.
    return it == pointers.end() ? nullptr : &it->second.data;
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screenPos) const {
    std::vector<std::pair<DrawKey, Graphic*>> hits;
    for (Graphic* graphic : engine.FindObjectsOfType<Graphic>()) {
        // TakesPointers must come first, because KeyOf uses the canvas without testing it.
        if (!TakesPointers(*graphic) || !graphic->HitTest(screenPos) || !PassesFilters(*graphic, screenPos)) continue;
        hits.emplace_back(KeyOf(*graphic), graphic);
    }
    // The swapped operands sort topmost first. Graphics on the same object have equal keys and
    // keep the order in which they were found.
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
    std::vector<Graphic*> result;
    result.reserve(hits.size());
    for (const auto& hit : hits) result.push_back(hit.second);
    return result;
}

GameObject* EventSystem::RaycastTop(glm::vec2 screenPos) const {
    const std::vector<Graphic*> hits = RaycastAll(screenPos);
    return hits.empty() ? nullptr : &hits.front()->GetGameObject();
}

}  // namespace engine
