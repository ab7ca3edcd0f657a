#include "puzzle/hud/TargetUIItem.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "puzzle/PuzzleEvents.h"

namespace Veltrasko {

void TargetUIItem::OnEnable() {
    listening.Add(OnUpdateTargetUI(this, [this](StickmanColor color) { UpdateTargetUIListener(color); }));
}

void TargetUIItem::OnDisable() { listening.DisconnectAll(); }

void TargetUIItem::SetTargetObjVariables(TargetObjModelPtr value, int32_t targetCount) {
    model = std::move(value);
    if (icon && model && model->info) icon->sprite = model->info->Icon;
    count = targetCount;
    ShowCount();
}

void TargetUIItem::UpdateTargetUIListener(StickmanColor color) {
    if (!model || !model->info || color != model->info->targetColor) return;
    count -= 1;
    UpdateTargetUI();
}

void TargetUIItem::UpdateTargetUI() {
    if (count > 0) {
        ShowCount();
        return;
    }
    count = 0;
    ShowCount();
    isCompleted = true;
    if (checkMark) {
        // The template may hide it either way.
        checkMark->GetSceneObject().SetActive(true);
        checkMark->SetEnabled(true);
    }
    // The text may share the counter's object, so the widget is switched off rather than its object.
    if (countTxt) countTxt->SetEnabled(false);
}

void TargetUIItem::ShowCount() {
    if (countTxt) countTxt->text = std::to_string(count);
}

}  // namespace Veltrasko
