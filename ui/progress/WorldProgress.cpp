#include "ui/progress/WorldProgress.h"

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "flow/levels/LevelManager.h"
#include "ui/progress/ProgressEvents.h"
#include "ui/progress/WorldLevelNode.h"

namespace Veltrasko {

namespace {

// The animator on the node's first child, enabled, or null.
engine::AnimationController* FirstChildAnimator(engine::SceneObject& node) {
    if (node.ChildCount() == 0) return nullptr;
    auto* animator = node.ChildObject(0)->GetComponent<engine::AnimationController>();
    if (animator) animator->SetEnabled(true);
    return animator;
}

}  // namespace

int32_t WorldProgress::CurrentLevel() const {
    if (currentLevel) return currentLevel();
    LevelManager* levels = LevelManager::Instance();
    return levels ? levels->totalLevelIndex : 0;
}

void WorldProgress::OnEnable() {
    listening.Add(OnRewardedAdAwarded(this, [this] { OnAwarded(); }));
    if (!grid) grid = GetComponent<engine::GridLayout>();
    StartRoutine(DrawNodesAfter(kDrawDelay));
}

void WorldProgress::OnDisable() {
    if (grid) grid->SetEnabled(true);
    listening.DisconnectAll();
}

void WorldProgress::OnAwarded() {
    if (grid) grid->SetEnabled(true);
    DrawNodes();
}

engine::Routine WorldProgress::DrawNodesAfter(float seconds) {
    co_await engine::Wait(seconds);
    DrawNodes();
}

void WorldProgress::DrawNodes() {
    engine::Transform& self = GetSceneObject().GetTransform();
    for (int i = self.ChildCount() - 1; i >= 0; --i) {
        engine::SceneObject& child = self.GetChild(i)->GetSceneObject();
        child.SetActive(false);
        engine::Destroy(&child);
    }
    if (grid) grid->SetEnabled(true);
    lastNodeSeparated = false;
    if (groupSize <= 0 || !levelNodeTemplate.IsValid()) return;
    const int32_t level = CurrentLevel();
    const int32_t inGroup = level % groupSize;
    const int32_t next = (level + 1) % groupSize;
    for (int32_t i = 0; i < groupSize; ++i) {
        engine::SceneObject* nodeObject = engine::Instantiate(levelNodeTemplate, &self);
        if (!nodeObject) continue;
        nodeObject->name = std::to_string(level);
        WorldLevelNode* node = nodeObject->GetComponent<WorldLevelNode>();
        engine::Image* icon = node ? node->innerIcon.Get() : nullptr;
        if (icon) icon->sprite = defaultIcon;
        if (i <= inGroup && icon) {
            icon->SetColor(finishedColor);
            if (!finishedLevelIcon.empty()) icon->sprite = finishedLevelIcon;
        }
        if (i == next && i != 0) {
            if (icon) {
                icon->SetColor(nextColor);
                icon->sprite = nextLevelIcon;
            }
            if (engine::AnimationController* animator = FirstChildAnimator(*nodeObject)) animator->SetTrigger("next");
        }
        if (next == 0 && i == groupSize - 1) {
            if (engine::AnimationController* animator = FirstChildAnimator(*nodeObject)) animator->SetTrigger("boss");
        }
    }
    if (separateLastNode) StartRoutine(SeparateLastNodeAfter(kSeparateDelay));
}

engine::SceneObject* WorldProgress::LastNode() const {
    // The newest nodes come last; the ones being destroyed were made inactive.
    engine::Transform& self = GetSceneObject().GetTransform();
    for (int i = self.ChildCount() - 1; i >= 0; --i) {
        engine::SceneObject& child = self.GetChild(i)->GetSceneObject();
        if (!child.IsDestroyRequested()) return &child;
    }
    return nullptr;
}

void WorldProgress::MoveLastNodeAside() {
    engine::SceneObject* last = LastNode();
    if (!last) return;
    if (engine::UiTransform* rect = last->GetUiTransform()) {
        rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(separatedNodePositionOffset, 0.0f));
    }
}

engine::Routine WorldProgress::SeparateLastNodeAfter(float seconds) {
    co_await engine::Wait(seconds);
    if (grid) grid->SetEnabled(false);
    MoveLastNodeAside();
    if (engine::SceneObject* last = LastNode()) {
        if (engine::Image* image = last->GetComponentInChildren<engine::Image>(true)) {
            image->SetColor(separatedNodeColorOverride);
            image->sprite = separatedNodeSpriteOverride;
        }
    }
    if (engine::UiTransform* rect = GetSceneObject().GetUiTransform()) {
        rect->SetAnchoredPosition({0.0f, rect->AnchoredPosition().y});
    }
    lastNodeSeparated = true;
}

void WorldProgress::LayOutSeparatedRow() {
    engine::UiTransform* rect = GetSceneObject().GetUiTransform();
    if (!grid || grid->IsEnabled() || !rect) return;
    grid->SetEnabled(true);
    engine::Layout::RebuildNow(*rect);
    grid->SetEnabled(false);
    if (lastNodeSeparated) MoveLastNodeAside();
}

}  // namespace Veltrasko
