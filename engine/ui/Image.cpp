/*
 * Limits the fill amount to 0 to 1 and keeps hits out of the cut-off corners of rounded images.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/UiTransform.h"

namespace engine {

// NaN is handled apart because clamp would pass it through.
void Image::SetFillAmount(float value) { fillAmount = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

bool Image::HitTest(glm::vec2 screenPoint) const {
    if (!Graphic::HitTest(screenPoint)) return false;
    if (shape != ImageShape::RoundedRect) return true;
    const UiTransform* rect = GetUiTransform();
    const Rect r = rect->GetRect();
    const float radius = std::min({cornerRadius, r.width * 0.5f, r.height * 0.5f});
    if (!(radius > 0.0f)) return true;
    const glm::vec2 local = glm::vec2(rect->InverseTransformPoint({screenPoint, 0.0f}));
    // Inside the rounded shape means within the radius of the rectangle shrunk by it.
    const glm::vec2 inner = glm::clamp(local, r.Min() + radius, r.Max() - radius);
    const float dx = local.x - inner.x;
    const float dy = local.y - inner.y;
    // In a 100 by 100 rectangle with radius 20, a point 5 from both edges gives 225 + 225 = 450 >
    // 400 and misses.
    return dx * dx + dy * dy <= radius * radius;
}

}  // namespace engine
