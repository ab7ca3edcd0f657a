#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IUiDrawable.h"

namespace engine {

// A dark veil over its rectangle with a soft-edged, round-cornered hole around
// one element, so a tutorial can point at it. The veil takes every tap except
// inside the hole, where taps reach the element below.
class HighlightMask : public Graphic, public IUiDrawable {
public:
    HighlightMask() { color = Color(0.0f, 0.0f, 0.0f, 0.7f); }

    // ---- Hole ------------------------------------------------------------------
    // The element to show through; while it is alive it wins over SetHole's rectangle.
    Handle<UiTransform> target;
    float padding = 16.0f;       // room around the target, reference units
    float cornerRadius = 24.0f;  // of the clear hole, reference units
    float softness = 24.0f;      // width of the feathered rim outside the hole, reference units

    // A hole around a rectangle in screen pixels (padding still applies).
    void SetHole(const Rect& screenRect);
    // No rectangle and no target: the veil covers everything.
    void ClearHole();
    // The clear area in screen pixels, padding included; none without a live,
    // active target or a rectangle.
    std::optional<Rect> HoleRect() const;

    // ---- Hits ------------------------------------------------------------------
    // Inside its rectangle but outside the hole.
    bool HitTest(glm::vec2 screenPoint) const override;

    // ---- Drawing ---------------------------------------------------------------
    // One holed rectangle over its own: the hole clear, the veil easing in across the rim.
    void DrawUi(const UiDrawContext& context) const override;

private:
    float ScaleFactor() const;

    std::optional<Rect> hole;
};

}  // namespace engine
