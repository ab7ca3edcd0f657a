#pragma once

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace engine {

// An axis-aligned rectangle: x, y (its lower-left corner), width and height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const glm::vec2& point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The transform of a user-interface element: a rectangle placed relative to
// its parent's rectangle by anchors (fractions of the parent), a pivot
// (fraction of itself), an anchored position and a size delta.
//
//   anchor reference = parent rect min + lerp(anchorMin, anchorMax, pivot) * parent size
//   local position   = anchor reference + anchoredPosition
//   size             = (anchorMax - anchorMin) * parent size + sizeDelta
class UiTransform : public Transform {
public:
    glm::vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(const glm::vec2& value);
    glm::vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(const glm::vec2& value);
    glm::vec2 Pivot() const { return pivot; }
    void SetPivot(const glm::vec2& value);
    glm::vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(const glm::vec2& value);
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(const glm::vec2& value);
    // Both anchors at once, for the common "stretch" and "point" cases.
    void SetAnchors(const glm::vec2& min, const glm::vec2& max);
    // Sets the size delta so that the rectangle has this size.
    void SetSize(const glm::vec2& size);

    // The rectangle in this element's own local space (the pivot at 0, 0).
    Rect GetRect() const;
    // The rectangle's four corners in world space: bottom-left, top-left,
    // top-right, bottom-right.
    void GetWorldCorners(glm::vec3 corners[4]) const;
    // The rectangle in world space (axis-aligned bounds of the corners).
    Rect WorldRect() const;

    glm::vec3 LocalPosition() const override;
    void SetLocalPosition(const glm::vec3& value) override;

private:
    Rect ParentRect() const;
    glm::vec2 AnchorReference(const Rect& parentRect) const;

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
};

}  // namespace engine
