#include "ui/menu/BottomStripClearance.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace Veltrasko {

void BottomStripClearance::OnUpdate() {
    engine::UiTransform* rect = GetSceneObject().GetUiTransform();
    if (!rect) return;
    // The strip is in pixels; the rectangle is laid out in its canvas's units.
    const engine::Canvas* canvas = GetSceneObject().GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
    float wanted = engine::World::Current().CoveredBottom() / (scale > 0.0f ? scale : 1.0f);
    if (!std::isfinite(wanted) || wanted < 0.0f) wanted = 0.0f;
    if (std::abs(wanted - cleared) < 0.01f) return;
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
