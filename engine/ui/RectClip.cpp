/*
 * Brackets the drawing of the object's children with a clip push and pop, and tests pointer hits
 * against the same rectangle, so content that is cut off from view cannot be hit either.
 */
#include "engine/ui/RectClip.h"

#include "engine/core/UiTransform.h"
#include "engine/render/DrawList.h"

namespace engine {

Rect RectClip::ClipRect() const {
    const UiTransform* rect = GetUiTransform();
    return rect ? rect->WorldRect() : Rect{};
}

void RectClip::DrawUi(const UiDrawContext& context) const {
    const Rect clip = ClipRect();
    context.List().PushClip({clip.x, clip.y, clip.width, clip.height}, context.NextDepth());
}

void RectClip::DrawUiAfterChildren(const UiDrawContext& context) const { context.List().PopClip(context.NextDepth()); }

bool RectClip::AllowsHitAt(glm::vec2 screenPoint) const { return ClipRect().Contains(screenPoint); }

}  // namespace engine
