#include "puzzle/hud/LevelCanvas.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/content/StickmanColor.h"
#include "puzzle/content/TargetObjectManager.h"
#include "puzzle/hud/TargetUIItem.h"
#include "puzzle/queue/LevelController.h"

namespace Veltrasko {

void LevelCanvas::OnEnable() {
    listening.Add(OnCheckAllTargetCompleted(this, [this] { CheckAllTargetCompletedListener(); }));
    listening.Add(
        OnInsertStickman(this, [this](Stickman*, const std::vector<Stickman*>&) { InsertStickmanListener(); }));
    listening.Add(OnCheckMoveCount(this, [this] { CheckMoveCountListener(); }));
    // Disabling stopped the wait; the sub-level still has to be decided.
    if (noMoveLeftAtStart) WatchNoMoveLeft();
}

void LevelCanvas::OnDisable() { listening.DisconnectAll(); }

void LevelCanvas::OnStart() { Catalogue(); }

TargetObjectManager* LevelCanvas::Catalogue() {
    if (!targetObjectManager) targetObjectManager = TargetObjectManager::Instance();
    return targetObjectManager.Get();
}

// ---- Set-up ------------------------------------------------------------------

void LevelCanvas::CreateTargetUIItem() {
    for (const auto& [name, colors] : targetGroups) {
        std::optional<StickmanColor> color = ParseStickmanColor(name);
        if (!color) {
            engine::Log::Error("[LevelCanvas] Target group \"" + name + "\" is not a colour; no counter for it");
            continue;
        }
        engine::Log::Info("targetColor : " + std::string(StickmanColorName(*color)));
        TargetObjModelPtr model;
        if (TargetObjectManager* catalogue = Catalogue()) model = catalogue->FoundTargetObjModel(*color);
        if (!model || !model->info) {
            // The counter still has to count its colour, so it gets a model without an icon.
            engine::Log::Warning("[LevelCanvas] No target icon for " + name + "; its counter shows none");
            model = std::make_shared<TargetObjModel>();
            model->info = std::make_shared<TargetObjSO>();
            model->info->targetColor = *color;
        }
        TargetUIItem* item = CreateCounter();
        items.emplace_back(item);
        item->SetTargetObjVariables(model, static_cast<int32_t>(colors.size()));
    }
}

TargetUIItem* LevelCanvas::CreateCounter() {
    engine::Transform* container = targetItemsContainer ? targetItemsContainer.Get() : &GetTransform();
    if (targetUIItemTemplate.IsValid()) {
        engine::SceneObject* root = engine::Instantiate(targetUIItemTemplate, container);
        if (root) {
            if (auto* item = root->GetComponent<TargetUIItem>()) return item;
            engine::Log::Error("[LevelCanvas] The counter template has no TargetUIItem at its root");
            engine::Destroy(root);
        }
    } else {
        engine::Log::Warning("[LevelCanvas] No counter template; the counter is not shown");
    }
    return &engine::SceneObject::CreateUI("TargetUIItem", container)->AddComponent<TargetUIItem>();
}

void LevelCanvas::SetVariables(LevelInfoPtr info) {
    if (!info) {
        engine::Log::Error("[LevelCanvas] SetVariables without a level definition");
        return;
    }
    levelInfo = std::move(info);
    moveCount = levelInfo->moveCount;
    ShowMoveCount();
    // Every drop would be refused, so the queue would never ask the loss question.
    noMoveLeftAtStart = moveCount <= 0;
    if (noMoveLeftAtStart) WatchNoMoveLeft();
}

void LevelCanvas::WatchNoMoveLeft() {
    if (resultPublished || noMoveWatch.IsRunning() || !IsActiveAndEnabled()) return;
    noMoveWatch = StartRoutine(EndWithoutMoves());
}

LevelController* LevelCanvas::Queue() {
    // The nearest queue around the HUD: its own layout's, not another one under the same root.
    for (engine::Transform* at = &GetTransform(); !levelController && at; at = at->Parent()) {
        levelController = at->GetSceneObject().GetComponentInChildren<LevelController>();
    }
    return levelController.Get();
}

bool LevelCanvas::QueueAtRest() {
    const LevelController* queue = Queue();
    return !queue || (!queue->AnyObjectIsMoving() && queue->PendingCount() == 0);
}

engine::Routine LevelCanvas::EndWithoutMoves() {
    // The start places the queue and sends targets at its head off: they may complete every counter.
    // The condition captures nothing that needs destroying: GCC 12 destroys such captures of a
    // lambda in a co_await expression twice.
    co_await engine::WaitUntil([this] { return QueueAtRest(); });
    if (moveCount <= 0) CheckMoveCountListener();
}

void LevelCanvas::ShowMoveCount() {
    if (moveCountTxt) moveCountTxt->text = std::to_string(moveCount);
}

// ---- Decisions -----------------------------------------------------------------

bool LevelCanvas::CheckAllTargetCompleted() const {
    return std::all_of(items.begin(), items.end(),
                       [](const engine::Handle<TargetUIItem>& item) { return !item || item->GetIsCompleted(); });
}

bool LevelCanvas::PublishLevelCompleted() {
    // The queue asks after every rest, and the game controller would build a screen per answer.
    if (resultPublished) return false;
    resultPublished = true;
    Veltrasko::PublishLevelCompleted();
    return true;
}

bool LevelCanvas::PublishLevelFailed() {
    if (resultPublished) return false;
    resultPublished = true;
    Veltrasko::PublishLevelFailed();
    return true;
}

void LevelCanvas::ContinueWithMoves(int32_t moves) {
    resultPublished = false;
    moveCount = moves;
    ShowMoveCount();
    // Without a move the sub-level is decided again once the queue rests, as at a start without one.
    noMoveLeftAtStart = moveCount <= 0;
    if (noMoveLeftAtStart) WatchNoMoveLeft();
}

// ---- Listeners -------------------------------------------------------------------

void LevelCanvas::CheckAllTargetCompletedListener() {
    if (CheckAllTargetCompleted()) PublishLevelCompleted();
}

void LevelCanvas::InsertStickmanListener() {
    moveCount -= 1;
    ShowMoveCount();
}

void LevelCanvas::CheckMoveCountListener() {
    if (moveCount <= 0 && !CheckAllTargetCompleted()) PublishLevelFailed();
}

}  // namespace Veltrasko
