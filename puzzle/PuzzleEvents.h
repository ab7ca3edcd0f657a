#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "framework/EventManager.h"
#include "puzzle/content/StickmanColor.h"
#include "puzzle/content/TargetGroups.h"

namespace Veltrasko {

class Stickman;

// ---- The events the puzzle publishes ------------------------------------------------------
// One Publish.../On... pair per event, under the bus names of GameConstants. Each On... listens
// for `owner` (never called once the owner is destroyed; may be null) until the returned
// connection goes; its handler gets what the Publish... was given. Stickmen travel as handles:
// one destroyed before a listener's turn reaches it as null. What an event fills in EventParam is
// written beside it; every other slot stays empty.

using EventHandler = std::function<void()>;

// INSERT_STICKMAN: a held stickman was dropped between `neighbours` (one or two, nearest first).
// paramComponent = dropped, componentList = neighbours. The queue hears it First.
using InsertStickmanHandler = std::function<void(Stickman* dropped, const std::vector<Stickman*>& neighbours)>;
void PublishInsertStickman(Stickman* dropped, const std::vector<Stickman*>& neighbours);
[[nodiscard]] engine::Connection OnInsertStickman(const engine::Trackable* owner, InsertStickmanHandler handler,
                                                  ListenerOrder order = ListenerOrder::Normal);

// UPDATE_TARGET_UI: a target of `color` jumped off the head of the queue. paramColor = color.
using UpdateTargetUIHandler = std::function<void(StickmanColor color)>;
void PublishUpdateTargetUI(StickmanColor color);
[[nodiscard]] engine::Connection OnUpdateTargetUI(const engine::Trackable* owner, UpdateTargetUIHandler handler);

// CREATE_TARGET_COLOR_GROUP: the sub-level's target colours by group. paramPayload = groups.
using TargetGroupsHandler = std::function<void(const std::shared_ptr<TargetGroups>& groups)>;
void PublishCreateTargetColorGroup(std::shared_ptr<TargetGroups> groups);
[[nodiscard]] engine::Connection OnCreateTargetColorGroup(const engine::Trackable* owner, TargetGroupsHandler handler);

// PLAY_POOL_ANIM: a red stickman landed in the pool. paramComponent = stickman.
using StickmanHandler = std::function<void(Stickman* stickman)>;
void PublishPlayPoolAnim(Stickman* stickman);
[[nodiscard]] engine::Connection OnPlayPoolAnim(const engine::Trackable* owner, StickmanHandler handler);

// PLAY_TUTORIAL: the tutorial step named by its flag points the hand at `pointedAt`.
// paramStr = step, paramComponent = pointedAt.
using PlayTutorialHandler = std::function<void(const std::string& step, Stickman* pointedAt)>;
void PublishPlayTutorial(const std::string& step, Stickman* pointedAt);
[[nodiscard]] engine::Connection OnPlayTutorial(const engine::Trackable* owner, PlayTutorialHandler handler);

// CUT_SCENE_SET: whether a cut scene holds the screen. paramBool = isSet.
using CutSceneSetHandler = std::function<void(bool isSet)>;
void PublishCutSceneSet(bool isSet);
[[nodiscard]] engine::Connection OnCutSceneSet(const engine::Trackable* owner, CutSceneSetHandler handler);

// ---- Events without a payload (every slot empty) --------------------------------------------
// SORT_PATH_STICKMEN: the queue is built; place it and check the tutorial.
void PublishSortPathStickmen();
[[nodiscard]] engine::Connection OnSortPathStickmen(const engine::Trackable* owner, EventHandler handler);
// CREATE_STICKMEN: the queue is made; the spawn points fill.
void PublishCreateStickmen();
[[nodiscard]] engine::Connection OnCreateStickmen(const engine::Trackable* owner, EventHandler handler);
// CHECK_ALL_TARGET_COMPLETED: the queue is at rest; has every counter reached zero?
void PublishCheckAllTargetCompleted();
[[nodiscard]] engine::Connection OnCheckAllTargetCompleted(const engine::Trackable* owner, EventHandler handler);
// CHECK_MOVE_COUNT: the queue is at rest; is a move left?
void PublishCheckMoveCount();
[[nodiscard]] engine::Connection OnCheckMoveCount(const engine::Trackable* owner, EventHandler handler);
// CHECK_TUTORIAL: the tutorial step may have changed.
void PublishCheckTutorial();
[[nodiscard]] engine::Connection OnCheckTutorial(const engine::Trackable* owner, EventHandler handler);
// SELECT_STICKMAN / LEAVE_STICKMAN: a stickman was picked up / let go.
void PublishSelectStickman();
[[nodiscard]] engine::Connection OnSelectStickman(const engine::Trackable* owner, EventHandler handler);
void PublishLeaveStickman();
[[nodiscard]] engine::Connection OnLeaveStickman(const engine::Trackable* owner, EventHandler handler);
// UPDATE_COIN_TEXT: the level screen started; coin counters refresh.
void PublishUpdateCoinText();
[[nodiscard]] engine::Connection OnUpdateCoinText(const engine::Trackable* owner, EventHandler handler);
// LEVEL_COMPLETED / LEVEL_FAILED: the HUD's one answer per sub-level.
void PublishLevelCompleted();
[[nodiscard]] engine::Connection OnLevelCompleted(const engine::Trackable* owner, EventHandler handler);
void PublishLevelFailed();
[[nodiscard]] engine::Connection OnLevelFailed(const engine::Trackable* owner, EventHandler handler);

}  // namespace Veltrasko
