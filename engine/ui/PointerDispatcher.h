#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class World;
struct TimeState;
class SceneObject;
class Graphic;
class Canvas;

// Turns queued pointer input into events for the user-interface elements.
//
// The platform queues presses, moves and releases (screen pixels, origin
// bottom-left, y up) and the engine calls Process() once per frame, before
// OnUpdate, which dispatches them in order. Each pointer id is its own gesture,
// so several touches work at once. Ids 0 and up are touches; negative ids are
// mouse buttons (-1 left, -2 right, -3 middle), which keep hovering after a
// release.
//
// A press goes to the topmost graphic under the pointer (see CastRayAll) and
// bubbles up to the nearest object with a matching handler. Moving
// dragThreshold pixels from the press starts a drag on the drag handler;
// if that is another object, the press is cancelled (OnRelease, no tap). A
// release sends OnRelease to the pressed object, OnTap when the pointer is
// still over that object's tap handler, then OnDragEnd. A release at a new
// position counts as a move there first. Handlers that are destroyed or
// disabled mid-gesture are skipped; handler exceptions are logged.
class PointerDispatcher {
public:
    static constexpr int kMousePointerId = -1;

    PointerDispatcher(World& engine, const TimeState& time);
    ~PointerDispatcher();
    PointerDispatcher(const PointerDispatcher&) = delete;
    PointerDispatcher& operator=(const PointerDispatcher&) = delete;

    // ---- Settings ----------------------------------------------------------
    int dragThreshold = 10;
    // Presses on the same object within this many seconds count up tapCount.
    double repeatTapSeconds = 0.3;

    // ---- Input from the platform -------------------------------------------
    void QueuePress(int pointerId, glm::vec2 screenPos);
    void QueueMove(int pointerId, glm::vec2 screenPos);
    void QueueRelease(int pointerId, glm::vec2 screenPos);
    // A wheel turn with the mouse at the position, in wheel steps; it goes to the
    // nearest wheel handler at or above the topmost graphic there.
    void QueueWheel(glm::vec2 screenPos, glm::vec2 steps);
    // Dispatches everything queued so far; called by the engine each frame.
    void Process();

    // ---- Queries -----------------------------------------------------------
    // True while the pointer is over a user-interface object: a touch while it
    // is down and during the frame it was released, a mouse pointer always.
    bool IsPointerOverUi(int pointerId) const;
    // The pointer's data from its last event, or null for an unseen id.
    const PointerEvent* GetPointer(int pointerId) const;
    // Every graphic that takes pointers at the point, topmost first: overlay
    // canvases above camera canvases, then by sorting order, then by hierarchy
    // draw order (depth first, children above parents, later siblings on top).
    std::vector<Graphic*> CastRayAll(glm::vec2 screenPos) const;
    // The object of the topmost graphic at the point, or null.
    SceneObject* TopmostAt(glm::vec2 screenPos) const;

private:
    friend class Graphic;
    friend class Canvas;

    // Every graphic and canvas joins its engine's dispatcher when it is made and leaves when it is
    // deleted, so that finding what lies under the pointer never searches the whole scene.
    void Join(Graphic& graphic);
    void Leave(Graphic& graphic);
    void Join(Canvas& canvas);
    void Leave(Canvas& canvas);
    template <class Member>
    void JoinList(std::vector<Member*>& list, Member& member);
    template <class Member>
    static void LeaveList(std::vector<Member*>& list, Member& member);

    enum class PointerAction { Down, Move, Up, Scroll };
    struct QueuedPointer {
        PointerAction action = PointerAction::Move;
        int pointerId = 0;
        glm::vec2 position{0.0f};
        glm::vec2 scroll{0.0f};
    };
    struct PointerState {
        PointerEvent data;
        bool pressed = false;
        int64_t releasedFrame = -1;
        Handle<SceneObject> lastPress;  // for counting repeated taps
    };

    void Press(PointerState& state, glm::vec2 position);
    void Move(PointerState& state, glm::vec2 position);
    void Release(PointerState& state, glm::vec2 position);
    void Scroll(PointerState& state, glm::vec2 position, glm::vec2 steps);
    void Drag(PointerState& state);

    World& engine;
    const TimeState& time;
    std::vector<QueuedPointer> queue;
    std::map<int, PointerState> pointers;
    // In no particular order: each one knows its slot, so leaving swaps the last one into it.
    std::vector<Graphic*> graphics;
    std::vector<Canvas*> canvases;
};

}  // namespace engine
