#include "engine/ui/HighlightMask.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"

namespace engine {

// ---- Hole --------------------------------------------------------------------------------

void HighlightMask::SetHole(const Rect& screenRect) { hole = screenRect; }

// The target has to go too, since a live one overrides the rectangle.
void HighlightMask::ClearHole() {
    hole.reset();
    target.Reset();
}

float HighlightMask::ScaleFactor() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

std::optional<Rect> HighlightMask::HoleRect() const {
    std::optional<Rect> around;
    if (const UiTransform* shown = target.Get()) {
        // An inactive target means no hole at all; the stored rectangle is used only when the
        // handle is empty or its element is gone.
        if (!shown->GetSceneObject().ActiveInHierarchy()) return std::nullopt;
        around = shown->WorldRect();
    } else {
        around = hole;
    }
    if (!around) return std::nullopt;
    // Padding is turned into pixels and added on both sides: 16 at a scale of 2 widens a 100 pixel
    // target to 164. Negative padding counts as 0.
    const float grow = std::max(0.0f, padding) * ScaleFactor();
    return Rect{around->x - grow, around->y - grow, around->width + 2.0f * grow, around->height + 2.0f * grow};
}

// ---- Hits ----------------------------------------------------------------------------------

bool HighlightMask::HitTest(glm::vec2 screenPoint) const {
    if (!Graphic::HitTest(screenPoint)) return false;
    const std::optional<Rect> clear = HoleRect();
    return !(clear && clear->Contains(screenPoint));
}

// ---- Drawing -------------------------------------------------------------------------------

void HighlightMask::DrawUi(const UiDrawContext& context) const {
    const UiTransform* own = GetUiTransform();
    if (!own) return;
    const Rect area = own->WorldRect();
    Color veil = color;
    veil.a = EffectiveAlpha();
    if (area.width <= 0.0f || area.height <= 0.0f || veil.a <= 0.0f) return;
    DrawList& list = context.List();
    // Taken once and after the early return, because each call advances the canvas's draw order.
    const float depth = context.NextDepth();
    const std::optional<Rect> clear = HoleRect();
    if (!clear || clear->width <= 0.0f || clear->height <= 0.0f) {
        list.Rect({area.x, area.y, area.width, area.height}, veil, depth);
        return;
    }

    // One shape for veil and rim: pieces laid edge to edge would each soften their shared edges
    // and leave a line where they meet.
    const float scale = context.Scale();
    const Rect& h = *clear;
    // At most half the shorter side, so opposite corners cannot overlap. The empty-hole test above
    // keeps the upper bound positive.
    const float radius = std::clamp(cornerRadius * scale, 0.0f, std::min(h.width, h.height) * 0.5f);
    const float feather = std::max(0.0f, softness * scale);
    list.HoledRect({area.x, area.y, area.width, area.height}, {h.x, h.y, h.width, h.height}, radius, feather, veil,
                   depth);
}

}  // namespace engine
