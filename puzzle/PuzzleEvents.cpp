#include "puzzle/PuzzleEvents.h"

#include <string_view>
#include <utility>

#include "framework/GameConstants.h"
#include "puzzle/queue/Stickman.h"

namespace Veltrasko {

namespace {

// The stickman a handle slot holds, or null when it holds none or it is gone.
Stickman* StickmanOf(const EventParam::ComponentHandle& handle) { return dynamic_cast<Stickman*>(handle.Get()); }

// A listener that reads the payload as the event's handler wants it; an empty handler is handed
// on as an empty listener, which the bus refuses with a warning.
template <class Handler, class Read>
engine::Connection Listen(std::string_view eventName, const engine::Trackable* owner, Handler handler, Read read,
                          ListenerOrder order = ListenerOrder::Normal) {
    if (!handler) return EventManager::Listen(eventName, EventListener(), order);
    return EventManager::Listen(
        eventName,
        Listener(owner, [handler = std::move(handler), read](const EventParam& param) { read(handler, param); }),
        order);
}

engine::Connection ListenBare(std::string_view eventName, const engine::Trackable* owner, EventHandler handler) {
    return Listen(eventName, owner, std::move(handler), [](const EventHandler& run, const EventParam&) { run(); });
}

}  // namespace

// ---- INSERT_STICKMAN ----------------------------------------------------------------------

void PublishInsertStickman(Stickman* dropped, const std::vector<Stickman*>& neighbours) {
    EventParam param;
    param.paramComponent = dropped;
    EventParam::ComponentList list;
    for (Stickman* neighbour : neighbours) list.emplace_back(neighbour);
    param.componentList = std::move(list);
    EventManager::TriggerEvent(LEVEL_EVENTS::INSERT_STICKMAN, param);
}

engine::Connection OnInsertStickman(const engine::Trackable* owner, InsertStickmanHandler handler,
                                    ListenerOrder order) {
    return Listen(
        LEVEL_EVENTS::INSERT_STICKMAN, owner, std::move(handler),
        [](const InsertStickmanHandler& run, const EventParam& param) {
            std::vector<Stickman*> neighbours;
            if (param.componentList) {
                for (const auto& neighbour : *param.componentList) neighbours.push_back(StickmanOf(neighbour));
            }
            run(StickmanOf(param.paramComponent), neighbours);
        },
        order);
}

// ---- UPDATE_TARGET_UI ---------------------------------------------------------------------

void PublishUpdateTargetUI(StickmanColor color) {
    EventParam param;
    param.paramColor = static_cast<int32_t>(color);
    EventManager::TriggerEvent(LEVEL_EVENTS::UPDATE_TARGET_UI, param);
}

engine::Connection OnUpdateTargetUI(const engine::Trackable* owner, UpdateTargetUIHandler handler) {
    return Listen(LEVEL_EVENTS::UPDATE_TARGET_UI, owner, std::move(handler),
                  [](const UpdateTargetUIHandler& run, const EventParam& param) {
                      run(static_cast<StickmanColor>(param.paramColor));
                  });
}

// ---- CREATE_TARGET_COLOR_GROUP ------------------------------------------------------------

void PublishCreateTargetColorGroup(std::shared_ptr<TargetGroups> groups) {
    EventParam param;
    if (groups) param.paramPayload = std::move(groups);
    EventManager::TriggerEvent(LEVEL_EVENTS::CREATE_TARGET_COLOR_GROUP, param);
}

engine::Connection OnCreateTargetColorGroup(const engine::Trackable* owner, TargetGroupsHandler handler) {
    return Listen(LEVEL_EVENTS::CREATE_TARGET_COLOR_GROUP, owner, std::move(handler),
                  [](const TargetGroupsHandler& run, const EventParam& param) {
                      const auto* groups = std::any_cast<std::shared_ptr<TargetGroups>>(&param.paramPayload);
                      run(groups ? *groups : nullptr);
                  });
}

// ---- PLAY_POOL_ANIM -----------------------------------------------------------------------

void PublishPlayPoolAnim(Stickman* stickman) {
    EventParam param;
    param.paramComponent = stickman;
    EventManager::TriggerEvent(LEVEL_EVENTS::PLAY_POOL_ANIM, param);
}

engine::Connection OnPlayPoolAnim(const engine::Trackable* owner, StickmanHandler handler) {
    return Listen(LEVEL_EVENTS::PLAY_POOL_ANIM, owner, std::move(handler),
                  [](const StickmanHandler& run, const EventParam& param) { run(StickmanOf(param.paramComponent)); });
}

// ---- PLAY_TUTORIAL ------------------------------------------------------------------------

void PublishPlayTutorial(const std::string& step, Stickman* pointedAt) {
    EventParam param;
    param.paramStr = step;
    param.paramComponent = pointedAt;
    EventManager::TriggerEvent(LEVEL_EVENTS::PLAY_TUTORIAL, param);
}

engine::Connection OnPlayTutorial(const engine::Trackable* owner, PlayTutorialHandler handler) {
    return Listen(LEVEL_EVENTS::PLAY_TUTORIAL, owner, std::move(handler),
                  [](const PlayTutorialHandler& run, const EventParam& param) {
                      run(param.paramStr.value_or(std::string()), StickmanOf(param.paramComponent));
                  });
}

// ---- CUT_SCENE_SET ------------------------------------------------------------------------

void PublishCutSceneSet(bool isSet) {
    EventParam param;
    param.paramBool = isSet;
    EventManager::TriggerEvent(GameEvents::CUT_SCENE_SET, param);
}

engine::Connection OnCutSceneSet(const engine::Trackable* owner, CutSceneSetHandler handler) {
    return Listen(GameEvents::CUT_SCENE_SET, owner, std::move(handler),
                  [](const CutSceneSetHandler& run, const EventParam& param) { run(param.paramBool); });
}

// ---- Events without a payload -------------------------------------------------------------

void PublishSortPathStickmen() { EventManager::TriggerEvent(LEVEL_EVENTS::SORT_PATH_STICKMEN); }
engine::Connection OnSortPathStickmen(const engine::Trackable* owner, EventHandler handler) {
    return ListenBare(LEVEL_EVENTS::SORT_PATH_STICKMEN, owner, std::move(handler));
}

void PublishCreateStickmen() { EventManager::TriggerEvent(LEVEL_EVENTS::CREATE_STICKMEN); }
engine::Connection OnCreateStickmen(const engine::Trackable* owner, EventHandler handler) {
    return ListenBare(LEVEL_EVENTS::CREATE_STICKMEN, owner, std::move(handler));
}

void PublishCheckAllTargetCompleted() { EventManager::TriggerEvent(LEVEL_EVENTS::CHECK_ALL_TARGET_COMPLETED); }
engine::Connection OnCheckAllTargetCompleted(const engine::Trackable* owner, EventHandler handler) {
    return ListenBare(LEVEL_EVENTS::CHECK_ALL_TARGET_COMPLETED, owner, std::move(handler));
}

void PublishCheckMoveCount() { EventManager::TriggerEvent(LEVEL_EVENTS::CHECK_MOVE_COUNT); }
engine::Connection OnCheckMoveCount(const engine::Trackable* owner, EventHandler handler) {
    return ListenBare(LEVEL_EVENTS::CHECK_MOVE_COUNT, owner, std::move(handler));
}

void PublishCheckTutorial() { EventManager::TriggerEvent(LEVEL_EVENTS::CHECK_TUTORIAL); }
engine::Connection OnCheckTutorial(const engine::Trackable* owner, EventHandler handler) {
    return ListenBare(LEVEL_EVENTS::CHECK_TUTORIAL, owner, std::move(handler));
}

void PublishSelectStickman() { EventManager::TriggerEvent(LEVEL_EVENTS::SELECT_STICKMAN); }
engine::Connection OnSelectStickman(const engine::Trackable* owner, EventHandler handler) {
    return ListenBare(LEVEL_EVENTS::SELECT_STICKMAN, owner, std::move(handler));
}

void PublishLeaveStickman() { EventManager::TriggerEvent(LEVEL_EVENTS::LEAVE_STICKMAN); }
engine::Connection OnLeaveStickman(const engine::Trackable* owner, EventHandler handler) {
    return ListenBare(LEVEL_EVENTS::LEAVE_STICKMAN, owner, std::move(handler));
}

void PublishUpdateCoinText() { EventManager::TriggerEvent(LEVEL_EVENTS::UPDATE_COIN_TEXT); }
engine::Connection OnUpdateCoinText(const engine::Trackable* owner, EventHandler handler) {
    return ListenBare(LEVEL_EVENTS::UPDATE_COIN_TEXT, owner, std::move(handler));
}

void PublishLevelCompleted() { EventManager::TriggerEvent(LEVEL_EVENTS::LEVEL_COMPLETED); }
engine::Connection OnLevelCompleted(const engine::Trackable* owner, EventHandler handler) {
    return ListenBare(LEVEL_EVENTS::LEVEL_COMPLETED, owner, std::move(handler));
}

void PublishLevelFailed() { EventManager::TriggerEvent(LEVEL_EVENTS::LEVEL_FAILED); }
engine::Connection OnLevelFailed(const engine::Trackable* owner, EventHandler handler) {
    return ListenBare(LEVEL_EVENTS::LEVEL_FAILED, owner, std::move(handler));
}

}  // namespace Veltrasko
