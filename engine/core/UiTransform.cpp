/*
 * Places a user-interface rectangle from anchors, pivot, anchored position and size delta, which
 * stay the stored values. Rectangles and positions are derived again at each call, and GetRect
 * climbs through ParentRect until it meets a parent that is not a UiTransform. The setters end in
 * MarkDirty, directly or through SetSizeDelta, so the base class learns of each change.
 */
#include "engine/core/UiTransform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void UiTransform::SetAnchorMin(const glm::vec2& value) {
    anchorMin = value;
    MarkDirty();
}

void UiTransform::SetAnchorMax(const glm::vec2& value) {
    anchorMax = value;
    MarkDirty();
}

void UiTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    anchorMin = min;
    anchorMax = max;
    MarkDirty();
}

void UiTransform::SetPivot(const glm::vec2& value) {
    pivot = value;
    MarkDirty();
}

void UiTransform::SetAnchoredPosition(const glm::vec2& value) {
    anchoredPosition = value;
    MarkDirty();
}

void UiTransform::SetSizeDelta(const glm::vec2& value) {
    sizeDelta = value;
    MarkDirty();
}

// Solves GetRect's size formula for the delta using the parent's present size. With anchors 0 to 1
// in a parent 800 wide, asking for 300 stores -500; if the parent then grows to 1000, the width
// becomes 500.
void UiTransform::SetSize(const glm::vec2& size) {
    const Rect parentRect = ParentRect();
    SetSizeDelta(size - (anchorMax - anchorMin) * parentRect.Size());
}

Rect UiTransform::ParentRect() const {
    if (auto* parentRect = dynamic_cast<const UiTransform*>(Parent())) return parentRect->GetRect();
    // An empty parent rectangle makes the anchors add nothing, so the size is just sizeDelta.
    return {};
}

glm::vec2 UiTransform::AnchorReference(const Rect& parentRect) const {
    const glm::vec2 anchorAtPivot = glm::mix(anchorMin, anchorMax, pivot);
    return parentRect.Min() + anchorAtPivot * parentRect.Size();
}

Rect UiTransform::GetRect() const {
    const Rect parentRect = ParentRect();
    const glm::vec2 size = (anchorMax - anchorMin) * parentRect.Size() + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec3 UiTransform::LocalPosition() const {
    const glm::vec2 xy = AnchorReference(ParentRect()) + anchoredPosition;
    return {xy.x, xy.y, localPosition.z};
}

// Inverse of LocalPosition: x and y are kept as an offset from the anchor reference, so a later
// change of anchors, pivot or parent size can move the element.
void UiTransform::SetLocalPosition(const glm::vec3& value) {
    anchoredPosition = glm::vec2(value) - AnchorReference(ParentRect());
    localPosition.z = value.z;
    MarkDirty();
}

void UiTransform::GetWorldCorners(glm::vec3 corners[4]) const {
    const Rect r = GetRect();
    corners[0] = TransformPoint({r.XMin(), r.YMin(), 0});
    corners[1] = TransformPoint({r.XMin(), r.YMax(), 0});
    corners[2] = TransformPoint({r.XMax(), r.YMax(), 0});
    corners[3] = TransformPoint({r.XMax(), r.YMin(), 0});
}

Rect UiTransform::WorldRect() const {
    glm::vec3 c[4];
    GetWorldCorners(c);
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const auto& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
