#include "ui/menu/BottomStripClearance.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"

namespace Veltrasko {

void BottomStripClearance::OnUpdate() {
    float wanted = stripHeight ? stripHeight() : 0.0f;
    if (!std::isfinite(wanted) || wanted < 0.0f) wanted = 0.0f;
    engine::UiTransform* rect = GetSceneObject().GetUiTransform();
    if (!rect || wanted == cleared) return;
    // Raising only the bottom edge: the rectangle loses the difference in height, and its centre
    // moves up by the part of it below the pivot.
    const float change = wanted - cleared;
    glm::vec2 size = rect->SizeDelta();
    glm::vec2 position = rect->AnchoredPosition();
    size.y -= change;
    position.y += change * rect->Pivot().y;
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    cleared = wanted;
}

}  // namespace Veltrasko
