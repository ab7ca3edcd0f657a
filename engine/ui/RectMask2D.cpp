/*
 * Surrounds the drawing of the object's children with a clip pushed before them and popped after
 * them, and accepts raycasts only inside that same world rectangle, which is empty without a
 * RectTransform.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/RectTransform.h"
#include "engine/render/DrawList.h"

namespace engine {

Rect RectMask2D::ClipRect() const {
    const RectTransform* rect = GetRectTransform();
    return rect ? rect->WorldRect() : Rect{};
}

void RectMask2D::DrawUi(const UiDrawContext& context) const {
    const Rect clip = ClipRect();
    context.List().PushClip({clip.x, clip.y, clip.width, clip.height}, context.NextDepth());
}

void RectMask2D::DrawUiAfterChildren(const UiDrawContext& context) const { context.List().PopClip(context.NextDepth()); }

bool RectMask2D::IsRaycastLocationValid(glm::vec2 screenPoint) const { return ClipRect().Contains(screenPoint); }

}  // namespace engine
