#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/IUiDrawable.h"

namespace engine {

struct Rect;

// Clips everything below its object to its UiTransform's rectangle, both
// when drawn and when hit. Masks inside masks show only where all of them
// overlap. Disabling the component turns the clipping off.
class RectClip : public Component, public IUiDrawable, public IHitFilter {
public:
    // ---- Area ----------------------------------------------------------------
    // The clipped area in screen pixels; empty without a UiTransform.
    Rect ClipRect() const;

    // ---- Drawing -------------------------------------------------------------
    // Pushes the clip before the children are drawn.
    void DrawUi(const UiDrawContext& context) const override;
    // Pops it once they are.
    void DrawUiAfterChildren(const UiDrawContext& context) const override;

    // ---- Hits ----------------------------------------------------------------
    // Only points inside the rectangle (edges included) reach what is below.
    bool AllowsHitAt(glm::vec2 screenPoint) const override;
};

}  // namespace engine
