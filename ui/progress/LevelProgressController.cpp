#include "ui/progress/LevelProgressController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/UiTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "ui/progress/LevelProgressItem.h"
#include "ui/progress/LevelProgressLine.h"

namespace Veltrasko {

namespace {

constexpr const char* kTag = "[LevelProgressController] ";

// Takes a child out of the layout at once (it is gone for good at the end of the frame).
void DestroyNow(engine::SceneObject* object) {
    object->SetActive(false);
    engine::Destroy(object);
}

}  // namespace

int32_t LevelProgressController::FirstLevelOfWindow(int32_t currentLevelIndex) {
    return currentLevelIndex < kWindowLead ? 0 : currentLevelIndex - 2;
}

void LevelProgressController::OnEnable() {
    if (snapPending) ScheduleSnapToCurrent();
}

void LevelProgressController::OnDisable() {
    // Routines stop here: what they were about to do is done now or kept for the next show.
    if (snapWaiting) {
        snapWaiting = false;
        snapPending = true;
    }
    if (IsRebuilding() && !IsDestroyRequested() && !GetSceneObject().IsDestroyRequested()) FinishRefreshNow();
}

void LevelProgressController::ClearWindow() {
    for (const auto& item : progressItems) {
        if (item) DestroyNow(&item->GetSceneObject());
    }
    for (const auto& line : progressLines) {
        if (line) DestroyNow(&line->GetSceneObject());
    }
    progressItems.clear();
    progressLines.clear();
}

void LevelProgressController::SetLevelProgress(int32_t count, int32_t currentLevelIndex) {
    if (count <= 0) {
        engine::Log::Warning(std::string(kTag) + "A window of no levels cannot be built");
        return;
    }
    if (!contentItem || !itemTemplate.IsValid()) {
        engine::Log::Error(std::string(kTag) + "The marker parent or the marker template is missing");
        return;
    }
    ClearWindow();
    levelNumCount = count;
    // A window shorter than the lead still holds the current level, as its last marker.
    const int32_t first = std::max(FirstLevelOfWindow(currentLevelIndex), currentLevelIndex - (count - 1));
    engine::Transform* lineParent = contentLine ? contentLine.Get() : nullptr;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t level = first + i;
        engine::SceneObject* markerObject = engine::Instantiate(itemTemplate, contentItem.Get());
        LevelProgressItem* item = markerObject ? markerObject->GetComponent<LevelProgressItem>() : nullptr;
        if (!item) engine::Log::Error(std::string(kTag) + "The marker template has no LevelProgressItem");
        LevelProgressType type = LevelProgressType::locked;
        if (level < currentLevelIndex) {
            type = LevelProgressType::completed;
        } else if (level == currentLevelIndex) {
            type = LevelProgressType::current;
            currLevelIndex = i;
        } else {
            highLevelNum = level + 1;
        }
        if (item) {
            item->SetItem(level + 1, type);
            item->DisableAllImages();
            item->SetTextLevel();
            item->SetImageProgress();
        }
        progressItems.emplace_back(item);
        if (i == count - 1) continue;
        LevelProgressLine* line = nullptr;
        if (lineParent && lineTemplate.IsValid()) {
            engine::SceneObject* lineObject = engine::Instantiate(lineTemplate, lineParent);
            line = lineObject ? lineObject->GetComponent<LevelProgressLine>() : nullptr;
        }
        if (line) line->SetLine(level, level + 1, currentLevelIndex);
        progressLines.emplace_back(line);
    }
    if (currentLevelIndex > 0) ScheduleSnapToCurrent();
}

void LevelProgressController::UpdateLevelProgress() {
    if (levelNumCount <= 0 || progressItems.empty()) {
        engine::Log::Warning(std::string(kTag) + "There is no window to advance");
        return;
    }
    // A second finish before a rebuild is done moves on from the finished window.
    if (IsRebuilding()) FinishRefreshNow();
    const int32_t p = currLevelIndex;
    if (p + kRebuildDistance >= levelNumCount) {
        StartRefresh();
        return;
    }
    if (LevelProgressItem* done = progressItems[p].Get()) {
        done->SetItem(LevelProgressType::completed);
        done->DisableAllImages();
        done->SetImageProgress();
    }
    currLevelIndex = p + 1;
    if (LevelProgressItem* next = progressItems[currLevelIndex].Get()) {
        next->DisableAllImages();
        next->SetItemAsCurrent();
    }
    if (p < static_cast<int32_t>(progressLines.size())) {
        if (LevelProgressLine* line = progressLines[p].Get()) line->SetLineProgress();
    }
    ScheduleSnapToCurrent();
}

// ---- Rebuilding -----------------------------------------------------------------------------

void LevelProgressController::StartRefresh() {
    // The level after the current one. In a window of at least five that is highLevelNum - 3 (the
    // rebuild comes four from the end); a shorter window would go back to it again and again.
    const LevelProgressItem* current = progressItems[currLevelIndex].Get();
    refreshLevelIndex = current ? current->levelNum : highLevelNum - 3;
    nextRefreshStep = 1;
    if (IsActiveAndEnabled()) {
        StartRoutine(RefreshLevelProgress());
    } else {
        FinishRefreshNow();
    }
}

engine::Routine LevelProgressController::RefreshLevelProgress() {
    while (IsRebuilding()) {
        RunRefreshStep();
        if (IsRebuilding()) co_await engine::EndOfFrame();
    }
}

void LevelProgressController::FinishRefreshNow() {
    while (IsRebuilding()) RunRefreshStep();
}

void LevelProgressController::RunRefreshStep() {
    const int step = nextRefreshStep;
    nextRefreshStep = step >= 4 ? 0 : step + 1;
    switch (step) {
        case 1:
            if (contentLine) {
                for (int i = contentLine->ChildCount() - 1; i >= 0; --i) {
                    DestroyNow(&contentLine->GetChild(i)->GetSceneObject());
                }
            }
            progressLines.clear();
            break;
        case 2:
            if (contentLine && contentItem) contentLine->SetParent(contentItem->Parent(), false);
            if (contentItem) {
                for (int i = contentItem->ChildCount() - 1; i >= 0; --i) {
                    engine::Transform* child = contentItem->GetChild(i);
                    if (child != contentLine.Get()) DestroyNow(&child->GetSceneObject());
                }
            }
            progressItems.clear();
            break;
        case 3:
            if (contentLine && contentItem) {
                contentLine->SetParent(contentItem.Get(), false);
                contentLine->SetSiblingIndex(0);  // the lines are drawn under the markers
            }
            break;
        case 4:
            ++currLevelIndex;
            SetLevelProgress(levelNumCount, refreshLevelIndex);
            break;
        default: break;
    }
}

// ---- Scrolling to the current marker ---------------------------------------------------------

void LevelProgressController::ScheduleSnapToCurrent() {
    snapPending = false;
    if (!IsActiveAndEnabled()) {
        snapPending = true;
        return;
    }
    if (snapWaiting) StopRoutine(snapRoutine);
    snapWaiting = true;
    snapRoutine = StartRoutine(SnapToCurrentAfterDelay());
}

engine::Routine LevelProgressController::SnapToCurrentAfterDelay() {
    co_await engine::WaitRealtime(kSnapDelay);
    snapWaiting = false;
    SnapToCurrent();
}

void LevelProgressController::SnapToCurrent() {
    if (!scrollRect || currLevelIndex < 0 || currLevelIndex >= static_cast<int32_t>(progressItems.size())) return;
    LevelProgressItem* marker = progressItems[currLevelIndex].Get();
    engine::UiTransform* content = scrollRect->content.Get();
    engine::UiTransform* viewport =
        scrollRect->viewport ? scrollRect->viewport.Get() : scrollRect->GetSceneObject().GetUiTransform();
    engine::UiTransform* markerRect = marker ? marker->GetSceneObject().GetUiTransform() : nullptr;
    if (!content || !viewport || !markerRect) return;
    engine::Layout::RebuildNow(engine::Layout::RootOf(*content));
    const engine::Rect view = viewport->WorldRect();
    const float scale = viewport->GetRect().height > 0.0f ? view.height / viewport->GetRect().height : 1.0f;
    if (scale <= 0.0f) return;
    const glm::vec2 centre = markerRect->WorldRect().Center();
    SnapScroll({(centre.x - view.x) / scale, (centre.y - view.y) / scale}, yPosOffset, snapDuration);
}

void LevelProgressController::SnapScroll(glm::vec2 snapPos, float offset, float duration) {
    if (!scrollRect) return;
    engine::UiTransform* content = scrollRect->content.Get();
    engine::UiTransform* viewport =
        scrollRect->viewport ? scrollRect->viewport.Get() : scrollRect->GetSceneObject().GetUiTransform();
    if (!content || !viewport) return;
    const engine::Rect view = viewport->WorldRect();
    const float viewHeight = viewport->GetRect().height;
    if (viewHeight <= 0.0f) return;
    const float scale = view.height / viewHeight;
    const engine::Rect strip = content->WorldRect();
    float shift = (viewHeight - offset) - snapPos.y;
    // Never past the strip's ends: its top stays at or above the view's top, its bottom at or below
    // the view's bottom; a strip shorter than the view does not move.
    if (strip.height <= view.height) return;
    shift = std::clamp(shift, (view.YMax() - strip.YMax()) / scale, (view.YMin() - strip.YMin()) / scale);
    scrollRect->StopMovement();
    engine::Transform& contentTransform = content->GetSceneObject().GetTransform();
    engine::Tweens::Kill(&contentTransform);
    const glm::vec3 from = contentTransform.LocalPosition();
    engine::Tweens::LocalMove(contentTransform, from + glm::vec3(0.0f, shift, 0.0f), duration)
        ->SetEase(engine::Ease::Linear)
        ->UseRealTime(true);
}

}  // namespace Veltrasko
