#include "engine/ui/HighlightMask.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kArcSegments = 8;

// The hole's rounded outline: corner centres shared by every ring around it.
struct Outline {
    float x0, y0, x1, y1;  // centres of the lower-left and upper-right corner arcs
    float radius;          // of the hole itself
};

void AppendArc(std::vector<glm::vec2>& points, glm::vec2 center, float radius, float fromDegrees, float toDegrees) {
    for (int i = 0; i <= kArcSegments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kArcSegments);
        const float angle = (fromDegrees + (toDegrees - fromDegrees) * t) * kPi / 180.0f;
        points.emplace_back(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle));
    }
}

// Half of the ring between two offsets from the hole's outline: the upper half
// runs over the top from the right side to the left, the lower one under the
// bottom. Each half is a simple polygon, which an annulus would not be.
std::vector<glm::vec2> HalfRing(const Outline& o, float inner, float outer, bool upper) {
    const float midY = (o.y0 + o.y1) * 0.5f;
    const float ri = o.radius + inner;
    const float ro = o.radius + outer;
    std::vector<glm::vec2> points;
    points.reserve(4 * (kArcSegments + 1) + 4);
    if (upper) {
        points.emplace_back(o.x1 + ro, midY);
        AppendArc(points, {o.x1, o.y1}, ro, 0.0f, 90.0f);
        AppendArc(points, {o.x0, o.y1}, ro, 90.0f, 180.0f);
        points.emplace_back(o.x0 - ro, midY);
        points.emplace_back(o.x0 - ri, midY);
        AppendArc(points, {o.x0, o.y1}, ri, 180.0f, 90.0f);
        AppendArc(points, {o.x1, o.y1}, ri, 90.0f, 0.0f);
        points.emplace_back(o.x1 + ri, midY);
    } else {
        points.emplace_back(o.x0 - ro, midY);
        AppendArc(points, {o.x0, o.y0}, ro, 180.0f, 270.0f);
        AppendArc(points, {o.x1, o.y0}, ro, 270.0f, 360.0f);
        points.emplace_back(o.x1 + ro, midY);
        points.emplace_back(o.x1 + ri, midY);
        AppendArc(points, {o.x1, o.y0}, ri, 360.0f, 270.0f);
        AppendArc(points, {o.x0, o.y0}, ri, 270.0f, 180.0f);
        points.emplace_back(o.x0 - ri, midY);
    }
    return points;
}

// The piece between a corner of the rim's bounding box and the rim's rounded corner.
std::vector<glm::vec2> Fillet(glm::vec2 center, float radius, glm::vec2 corner, float fromDegrees) {
    std::vector<glm::vec2> points{corner};
    points.reserve(kArcSegments + 2);
    AppendArc(points, center, radius, fromDegrees, fromDegrees + 90.0f);
    return points;
}

void RectIfAny(DrawList& list, float x0, float y0, float x1, float y1, const Color& color, float depth) {
    if (x1 > x0 && y1 > y0) list.Rect({x0, y0, x1 - x0, y1 - y0}, color, depth);
}

}  // namespace

// ---- Hole --------------------------------------------------------------------------------

void HighlightMask::SetHole(const Rect& screenRect) { hole = screenRect; }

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
        if (!shown->GetSceneObject().ActiveInHierarchy()) return std::nullopt;
        around = shown->WorldRect();
    } else {
        around = hole;
    }
    if (!around) return std::nullopt;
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
    const float depth = context.NextDepth();
    const std::optional<Rect> clear = HoleRect();
    if (!clear || clear->width <= 0.0f || clear->height <= 0.0f) {
        list.Rect({area.x, area.y, area.width, area.height}, veil, depth);
        return;
    }

    const float scale = context.Scale();
    const Rect& h = *clear;
    const float radius = std::clamp(cornerRadius * scale, 0.0f, std::min(h.width, h.height) * 0.5f);
    const float feather = std::max(0.0f, softness * scale);
    const Outline outline{h.x + radius, h.y + radius, h.XMax() - radius, h.YMax() - radius, radius};
    // The rim's outer edge; the plain veil starts there.
    const float ox0 = h.x - feather, oy0 = h.y - feather, ox1 = h.XMax() + feather, oy1 = h.YMax() + feather;

    list.PushClip({area.x, area.y, area.width, area.height}, depth);
    const float bandY0 = std::clamp(oy0, area.y, area.YMax());
    const float bandY1 = std::clamp(oy1, area.y, area.YMax());
    RectIfAny(list, area.x, area.y, area.XMax(), bandY0, veil, depth);
    RectIfAny(list, area.x, bandY1, area.XMax(), area.YMax(), veil, depth);
    RectIfAny(list, area.x, bandY0, std::clamp(ox0, area.x, area.XMax()), bandY1, veil, depth);
    RectIfAny(list, std::clamp(ox1, area.x, area.XMax()), bandY0, area.XMax(), bandY1, veil, depth);

    const float outerRadius = radius + feather;
    if (outerRadius > 0.0f) {
        list.Polygon(Fillet({outline.x1, outline.y1}, outerRadius, {ox1, oy1}, 0.0f), veil, depth);
        list.Polygon(Fillet({outline.x0, outline.y1}, outerRadius, {ox0, oy1}, 90.0f), veil, depth);
        list.Polygon(Fillet({outline.x0, outline.y0}, outerRadius, {ox0, oy0}, 180.0f), veil, depth);
        list.Polygon(Fillet({outline.x1, outline.y0}, outerRadius, {ox1, oy0}, 270.0f), veil, depth);
    }

    if (feather > 0.0f) {
        // About one ring per three pixels reads as a smooth ramp.
        const int rings = std::clamp(static_cast<int>(std::ceil(feather / 3.0f)), 2, 16);
        for (int k = 0; k < rings; ++k) {
            const float inner = feather * static_cast<float>(k) / static_cast<float>(rings);
            const float outer = feather * static_cast<float>(k + 1) / static_cast<float>(rings);
            // Smoothstep over the rim, so the veil eases in instead of starting with an edge.
            const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(rings);
            const Color ring = veil.WithAlpha(veil.a * t * t * (3.0f - 2.0f * t));
            list.Polygon(HalfRing(outline, inner, outer, true), ring, depth);
            list.Polygon(HalfRing(outline, inner, outer, false), ring, depth);
        }
    }
    list.PopClip(depth);
}

}  // namespace engine
