#include "engine/ui/PointerDispatcher.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/time/TimeState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IUiDrawable.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

namespace {

// True when the object or an ancestor is waiting for end-of-frame destruction.
bool IsGoingAway(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->ParentObject()) {
        if (at->IsDestroyRequested()) return true;
    }
    return false;
}

bool Receives(const Component& component) { return component.IsActiveAndEnabled() && !component.IsDestroyRequested(); }

// ---- Handler lookup ----------------------------------------------------------

template <class Handler>
bool HasHandler(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (dynamic_cast<Handler*>(component.get()) && Receives(*component)) return true;
    }
    return false;
}

// The object itself or its nearest ancestor with a live handler of the kind.
template <class Handler>
SceneObject* FindHandler(SceneObject* start) {
    for (SceneObject* at = start; at; at = at->ParentObject()) {
        // An object about to be destroyed is passed over and the climb goes on. Since IsGoingAway
        // looks upward too, a doomed ancestor rules out everything below it and the search can
        // only end above it.
        if (HasHandler<Handler>(*at) && !IsGoingAway(*at)) return at;
    }
    return nullptr;
}

// Calls every live handler of the kind on the object; a throwing handler is
// logged and the others still run.
template <class Handler, class Call>
void Execute(SceneObject* target, const char* hookName, Call&& call) {
    if (!target || IsGoingAway(*target)) return;
    // Handlers may add components, so walk a list of handles, not the object's own list.
    std::vector<Handle<Component>> found;
    for (const auto& component : target->Components()) {
        if (dynamic_cast<Handler*>(component.get())) found.emplace_back(component.get());
    }
    for (const auto& handle : found) {
        Component* component = handle.Get();
        if (!component || !Receives(*component)) continue;
        try {
            call(*dynamic_cast<Handler*>(component));
        } catch (const std::exception& error) {
            Log::Exception("[PointerDispatcher] " + component->TypeName() + "." + hookName + " threw: " + error.what());
        } catch (...) {
            Log::Exception("[PointerDispatcher] " + component->TypeName() + "." + hookName +
                           " threw an unknown exception.");
        }
    }
}

// ---- Hit ordering -----------------------------------------------------------

bool TakesPointers(const Graphic& graphic) {
    if (!graphic.hitTarget || !Receives(graphic) || IsGoingAway(graphic.GetSceneObject())) return false;
    const Canvas* canvas = graphic.GetCanvas();
    if (!canvas) return false;
    // One disabled canvas anywhere up the chain of parent canvases takes the graphic out of hit
    // testing, even if its own canvas is enabled.
    for (const Canvas* at = canvas; at; at = at->ParentCanvas()) {
        if (!at->IsEnabled()) return false;
    }
    return CanvasGroup::EffectiveBlocksPointers(graphic.GetSceneObject());
}

// Every hit filter on the graphic's object and above it lets the point through.
bool PassesFilters(const Graphic& graphic, glm::vec2 screenPos) {
    for (const Transform* at = &graphic.GetSceneObject().GetTransform(); at; at = at->Parent()) {
        for (const auto& component : at->GetSceneObject().Components()) {
            if (!component->IsActiveAndEnabled()) continue;
            const auto* filter = dynamic_cast<const IHitFilter*>(component.get());
            if (filter && !filter->AllowsHitAt(screenPos)) return false;
        }
    }
    return true;
}

// Larger keys are drawn later, so they are on top.
struct DrawKey {
    int modeRank = 0;
    int sortingOrder = 0;
    std::vector<int> path;  // scene id, root index, then sibling indices down to the object

    // Paths compare element by element and a prefix counts as smaller, which puts children above
    // parents: {4, 2} < {4, 2, 0}. A later sibling beats the whole subtree of an earlier one: {4,
    // 2, 0, 7} < {4, 2, 1}.
    friend bool operator<(const DrawKey& a, const DrawKey& b) {
        if (a.modeRank != b.modeRank) return a.modeRank < b.modeRank;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.path < b.path;
    }
};

// The graphic must have a canvas, since the pointer is used unchecked; CastRayAll calls this only
// after TakesPointers has confirmed one.
DrawKey KeyOf(const Graphic& graphic) {
    const Canvas* canvas = graphic.GetCanvas();
    DrawKey key;
    key.modeRank = canvas->EffectiveMode() == CanvasMode::Overlay ? 1 : 0;
    key.sortingOrder = canvas->EffectiveSortingOrder();
    const SceneObject* at = &graphic.GetSceneObject();
    // The path is gathered from the object upward and reversed at the end. For child 1 of root 2
    // in scene 4 the pushes are 1, 2, 4, giving {4, 2, 1}.
    for (; at->ParentObject(); at = at->ParentObject()) key.path.push_back(at->GetTransform().GetSiblingIndex());
    // An object outside every scene keeps zero for both, so two such roots get equal paths and are
    // left for OrderByCreation to separate.
    int rootIndex = 0;
    int sceneId = 0;
    if (const Scene* scene = at->GetScene()) {
        rootIndex = at->GetTransform().GetSiblingIndex();
        sceneId = scene->Id();
    }
    key.path.push_back(rootIndex);
    key.path.push_back(sceneId);
    std::reverse(key.path.begin(), key.path.end());
    return key;
}

bool SameKey(const DrawKey& a, const DrawKey& b) { return !(a < b) && !(b < a); }

// Graphics with equal keys (several on one object, or objects outside every scene) stay in the
// order the scene lists them: objects by creation, then the components of each.
void OrderByCreation(const World& engine, std::vector<std::pair<DrawKey, Graphic*>>::iterator begin,
                     std::vector<std::pair<DrawKey, Graphic*>>::iterator end) {
    struct Place {
        std::size_t object = 0;
        std::size_t component = 0;
        Graphic* graphic = nullptr;
    };
    std::vector<Place> places;
    bool oneObject = true;
    for (auto it = begin; it != end; ++it) {
        const SceneObject& object = it->second->GetSceneObject();
        oneObject = oneObject && &object == &begin->second->GetSceneObject();
        const auto& components = object.Components();
        const auto at = std::find_if(components.begin(), components.end(),
                                     [&](const auto& component) { return component.get() == it->second; });
        places.push_back({0, static_cast<std::size_t>(at - components.begin()), it->second});
    }
    if (!oneObject) {
        const auto& objects = engine.Objects();
        for (std::size_t index = 0; index < objects.size(); ++index) {
            for (Place& place : places) {
                if (&place.graphic->GetSceneObject() == objects[index].get()) place.object = index;
            }
        }
    }
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return a.object != b.object ? a.object < b.object : a.component < b.component;
    });
    for (const Place& place : places) (begin++)->second = place.graphic;
}

PointerButton ButtonOf(int pointerId) {
    if (pointerId == -2) return PointerButton::Right;
    if (pointerId == -3) return PointerButton::Middle;
    return PointerButton::Left;
}

}  // namespace

PointerDispatcher::PointerDispatcher(World& engine, const TimeState& time) : engine(engine), time(time) {}

PointerDispatcher::~PointerDispatcher() {
    // Whatever outlives the dispatcher must not leave it later.
    for (Graphic* graphic : graphics) graphic->pointers = nullptr;
    for (Canvas* canvas : canvases) canvas->pointers = nullptr;
}

// ---- Members -----------------------------------------------------------------

template <class Member>
void PointerDispatcher::JoinList(std::vector<Member*>& list, Member& member) {
    member.pointers = this;
    // The size before the push is the index the member is about to get. LeaveList relies on this
    // slot, so a member must be in its list exactly once.
    member.pointerSlot = list.size();
    list.push_back(&member);
}

template <class Member>
void PointerDispatcher::LeaveList(std::vector<Member*>& list, Member& member) {
    // Removal takes constant time: leaving B from [A, B, C, D] moves D to slot 1, updates D's slot
    // and drops the tail, giving [A, D, C]. For the last member the swap is with itself. The
    // member must be in the list, as the slot is not checked.
    const std::size_t slot = member.pointerSlot;
    list[slot] = list.back();
    list[slot]->pointerSlot = slot;
    list.pop_back();
    member.pointers = nullptr;
}

void PointerDispatcher::Join(Graphic& graphic) { JoinList(graphics, graphic); }
void PointerDispatcher::Leave(Graphic& graphic) { LeaveList(graphics, graphic); }
void PointerDispatcher::Join(Canvas& canvas) { JoinList(canvases, canvas); }
void PointerDispatcher::Leave(Canvas& canvas) { LeaveList(canvases, canvas); }

// ---- Input -------------------------------------------------------------------

void PointerDispatcher::QueuePress(int pointerId, glm::vec2 screenPos) {
    queue.push_back({PointerAction::Down, pointerId, screenPos});
}

void PointerDispatcher::QueueMove(int pointerId, glm::vec2 screenPos) {
    queue.push_back({PointerAction::Move, pointerId, screenPos});
}

void PointerDispatcher::QueueRelease(int pointerId, glm::vec2 screenPos) {
    queue.push_back({PointerAction::Up, pointerId, screenPos});
}

void PointerDispatcher::QueueWheel(glm::vec2 screenPos, glm::vec2 steps) {
    // The wheel shares its id, and so its PointerState, with the left mouse button.
    queue.push_back({PointerAction::Scroll, kMousePointerId, screenPos, steps});
}

void PointerDispatcher::Process() {
    if (queue.empty()) return;
    // Hits must see this frame's screen, even before the canvases' own OnUpdate. By index: a
    // refresh may add canvases, which need nothing yet.
    for (std::size_t i = 0, count = canvases.size(); i < count && i < canvases.size(); ++i) {
        Canvas* canvas = canvases[i];
        if (canvas->IsAlive() && canvas->IsActiveAndEnabled()) canvas->RefreshIfScreenChanged();
    }
    // Events queued by handlers wait for the next frame.
    const std::vector<QueuedPointer> batch = std::exchange(queue, {});
    for (const QueuedPointer& event : batch) {
        // The first event of an id creates its state. Release resets the gesture but leaves the
        // entry, so the last press is still there for counting repeated taps.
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

void PointerDispatcher::Scroll(PointerState& state, glm::vec2 position, glm::vec2 steps) {
    // The wheel never starts or ends a gesture; a held button keeps its own.
    PointerEvent event = state.data;
    // Only the copy takes the wheel's position. Written to state.data, it would make the next Move
    // measure its delta from here and lose the travel before it.
    event.position = position;
    event.wheelDelta = steps;
    SceneObject* target = FindHandler<IWheelHandler>(TopmostAt(position));
    Execute<IWheelHandler>(target, "OnWheel", [&](IWheelHandler& handler) { handler.OnWheel(event); });
}

void PointerDispatcher::Press(PointerState& state, glm::vec2 position) {
    // A press without the release of the previous one: the platform lost it.
    if (state.pressed) Release(state, state.data.position);
    PointerEvent& data = state.data;
    data.position = position;
    data.delta = {0.0f, 0.0f};
    data.pressPosition = position;
    data.dragging = false;
    data.canTap = true;
    data.useDragThreshold = true;

    SceneObject* hit = TopmostAt(position);
    data.hoverTarget = hit;
    data.topmostAtPress = hit;
    SceneObject* pressed = FindHandler<IPressHandler>(hit);
    if (!pressed) pressed = FindHandler<ITapHandler>(hit);

    const double now = time.unscaledTime;
    if (pressed && state.lastPress == pressed && now - data.lastPressTime < repeatTapSeconds) {
        data.tapCount += 1;
    } else {
        data.tapCount = 1;
    }
    data.lastPressTime = now;
    state.lastPress = pressed;
    data.pressTarget = pressed;
    state.pressed = true;

    Execute<IPressHandler>(pressed, "OnPress", [&](IPressHandler& h) { h.OnPress(data); });

    data.dragTarget = FindHandler<IDragHandler>(hit);
    Execute<IPressBeforeDragHandler>(data.dragTarget.Get(), "OnPressBeforeDrag",
                                     [&](IPressBeforeDragHandler& h) { h.OnPressBeforeDrag(data); });
}

void PointerDispatcher::Move(PointerState& state, glm::vec2 position) {
    PointerEvent& data = state.data;
    // Must come before the position is overwritten, or the delta would be zero and Drag would not
    // run.
    data.delta = position - data.position;
    data.position = position;
    data.hoverTarget = TopmostAt(position);
    if (state.pressed && data.delta != glm::vec2(0.0f)) Drag(state);
}

void PointerDispatcher::Drag(PointerState& state) {
    PointerEvent& data = state.data;
    SceneObject* dragged = data.dragTarget.Get();
    if (!dragged) return;
    if (!data.dragging) {
        const glm::vec2 travel = data.position - data.pressPosition;
        const float threshold = static_cast<float>(dragThreshold);
        // Distance from the press, not the last delta, is compared, so many small moves add up.
        // Both sides are squared: with a threshold of 10, a travel of (6, 8) gives 100 and starts
        // the drag, while (6, 7) gives 85 and does not.
        if (data.useDragThreshold && glm::dot(travel, travel) < threshold * threshold) return;
        Execute<IDragStartHandler>(dragged, "OnDragStart", [&](IDragStartHandler& h) { h.OnDragStart(data); });
        // Set after OnDragStart, so those handlers still see dragging as false. The OnDrag that
        // follows in the same call carries just the latest delta; the full travel is position
        // minus pressPosition.
        data.dragging = true;
    }
    // After the takeover pressTarget is null, so this branch is entered again on later moves,
    // where Execute ignores the null target. If one object takes both press and drag, canTap stays
    // set and a release over it can still send OnTap.
    if (data.pressTarget != data.dragTarget) {
        // The drag takes the gesture over from whatever was pressed.
        Execute<IReleaseHandler>(data.pressTarget.Get(), "OnRelease", [&](IReleaseHandler& h) { h.OnRelease(data); });
        data.canTap = false;
        data.pressTarget = nullptr;
        data.topmostAtPress = nullptr;
    }
    Execute<IDragHandler>(data.dragTarget.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void PointerDispatcher::Release(PointerState& state, glm::vec2 position) {
    PointerEvent& data = state.data;
    if (!state.pressed) {
        Move(state, position);
        return;
    }
    if (position != data.position) Move(state, position);
    data.delta = {0.0f, 0.0f};
    SceneObject* over = TopmostAt(position);
    data.hoverTarget = over;

    SceneObject* pressed = data.pressTarget.Get();
    Execute<IReleaseHandler>(pressed, "OnRelease", [&](IReleaseHandler& h) { h.OnRelease(data); });
    if (pressed && data.canTap && FindHandler<ITapHandler>(over) == pressed) {
        Execute<ITapHandler>(pressed, "OnTap", [&](ITapHandler& h) { h.OnTap(data); });
    }
    if (data.dragging) {
        Execute<IDragEndHandler>(data.dragTarget.Get(), "OnDragEnd", [&](IDragEndHandler& h) { h.OnDragEnd(data); });
    }

    data.canTap = false;
    data.dragging = false;
    data.pressTarget = nullptr;
    data.topmostAtPress = nullptr;
    data.dragTarget = nullptr;
    state.pressed = false;
    state.releasedFrame = time.frameCount;
}

// ---- Queries -------------------------------------------------------------------

bool PointerDispatcher::IsPointerOverUi(int pointerId) const {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) return false;
    const PointerState& state = it->second;
    const bool present = state.pressed || pointerId < 0 || state.releasedFrame == time.frameCount;
    return present && state.data.hoverTarget;
}

const PointerEvent* PointerDispatcher::GetPointer(int pointerId) const {
    auto it = pointers.find(pointerId);
    // Points into a map entry, so it stays valid when other ids are added, but its contents change
    // as events are dispatched.
    return it == pointers.end() ? nullptr : &it->second.data;
}

std::vector<Graphic*> PointerDispatcher::CastRayAll(glm::vec2 screenPos) const {
    std::vector<std::pair<DrawKey, Graphic*>> hits;
    // The flags first and the shape next: only the few graphics under the point pay for the
    // checks that walk up the hierarchy. By index, since a hit test might make a graphic.
    for (std::size_t i = 0, count = graphics.size(); i < count && i < graphics.size(); ++i) {
        Graphic* graphic = graphics[i];
        if (!graphic->IsAlive() || !graphic->hitTarget || !Receives(*graphic)) continue;
        if (!graphic->HitTest(screenPos)) continue;
        // TakesPointers repeats the flag tests above and adds the walks over ancestors and
        // canvases; its canvas check must precede KeyOf.
        if (!TakesPointers(*graphic) || !PassesFilters(*graphic, screenPos)) continue;
        hits.emplace_back(KeyOf(*graphic), graphic);
    }
    // The arguments are swapped to put the largest key first. std::sort leaves equal keys in no
    // particular order, which the next loop settles.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
    for (auto run = hits.begin(); run != hits.end();) {
        auto next = run + 1;
        while (next != hits.end() && SameKey(run->first, next->first)) ++next;
        // Within a run of equal keys the earliest created graphic comes first, and so is the one
        // TopmostAt picks.
        if (next - run > 1) OrderByCreation(engine, run, next);
        run = next;
    }
    std::vector<Graphic*> result;
    result.reserve(hits.size());
    for (const auto& hit : hits) result.push_back(hit.second);
    return result;
}

SceneObject* PointerDispatcher::TopmostAt(glm::vec2 screenPos) const {
    const std::vector<Graphic*> hits = CastRayAll(screenPos);
    return hits.empty() ? nullptr : &hits.front()->GetSceneObject();
}

}  // namespace engine
