#include "view/DropPreviewView.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "puzzle/input/ControlMechanic.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/queue/Stickman.h"
#include "view/StickmanPalette.h"
#include "view/WorldProjection.h"

namespace Veltrasko {

namespace {

// Above the stickmen's shadows, below every figure.
constexpr float kGlowDepth = 92.0f;
// Above the whole world, just below the held stickman's shadow (940) and figure (945), so its
// rim shows round them; the arrow hovers over the held figure.
constexpr float kRingDepth = 935.0f;
constexpr float kArrowDepth = 950.0f;
// The dark rim is the outer part of the ring, outside this share of its radius.
constexpr float kRimInside = 0.86f;

engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

engine::Color Shade(const engine::Color& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

glm::vec3 Flat(glm::vec3 point) {
    point.y = 0.0f;
    return point;
}

}  // namespace

ControlMechanic* DropPreviewView::Control() const {
    if (!control) const_cast<DropPreviewView*>(this)->control = GetSceneObject().GetComponent<ControlMechanic>();
    return control.Get();
}

std::optional<glm::vec3> DropPreviewView::MarkerPoint(const DropPreview& preview, const LevelController* queue) {
    if (!preview.Accepted() || preview.neighbours.empty()) return std::nullopt;
    const Stickman* first = preview.neighbours[0].Get();
    if (!first) return std::nullopt;
    const glm::vec3 a = first->GetTransform().Position();
    if (preview.neighbours.size() >= 2) {
        const Stickman* second = preview.neighbours[1].Get();
        if (!second) return std::nullopt;
        return 0.5f * (a + second->GetTransform().Position());
    }
    // One neighbour, the head or the tail: half a step outwards, away from the member beside it.
    glm::vec3 outwards{0.0f};
    if (queue) {
        const auto& members = queue->Stickmen();
        const int32_t at = queue->IndexOf(first);
        const int32_t inner = at == 0 ? 1 : at - 1;
        if (at >= 0 && inner >= 0 && inner < static_cast<int32_t>(members.size()) && members[inner]) {
            outwards = a - members[static_cast<size_t>(inner)]->GetTransform().Position();
        }
    }
    if (glm::length(outwards) < 1e-4f) {
        // A queue of one: towards the held stickman.
        if (const Stickman* held = preview.held.Get()) outwards = Flat(held->GetTransform().Position() - a);
    }
    if (glm::length(outwards) < 1e-4f) return a;
    const float step = queue ? queue->spacing : 1.0f;
    return a + glm::normalize(outwards) * (0.5f * step);
}

std::optional<glm::vec2> DropPreviewView::MarkerScreenPoint() const {
    const ControlMechanic* mechanic = Control();
    if (!mechanic) return std::nullopt;
    const std::optional<glm::vec3> point = MarkerPoint(mechanic->Preview(), mechanic->levelController.Get());
    if (!point) return std::nullopt;
    const std::optional<ProjectedPoint> projected = WorldProjection::Project(*point);
    if (!projected) return std::nullopt;
    return projected->screen;
}

void DropPreviewView::Draw(engine::DrawList& list) {
    const ControlMechanic* mechanic = Control();
    if (!mechanic) return;
    const DropPreview& preview = mechanic->Preview();
    const LevelController* queue = mechanic->levelController.Get();
    const std::optional<glm::vec3> point = MarkerPoint(preview, queue);
    if (!point) return;
    const glm::vec3 foot = Flat(*point);

    const engine::Color held = StickmanPalette::ColorOf(preview.color);
    const bool pops = preview.WouldPop();
    const engine::Color post = pops ? held : markerColor;

    // The run that would pop glows under its members (the held one is not in the queue yet).
    if (pops && queue) {
        const auto& members = queue->Stickmen();
        for (int32_t i = preview.run.first; i <= preview.run.last; ++i) {
            if (i == preview.index) continue;
            const int32_t before = i < preview.index ? i : i - 1;
            if (before < 0 || before >= static_cast<int32_t>(members.size()) || !members[before]) continue;
            const glm::vec3 at = Flat(members[static_cast<size_t>(before)]->GetTransform().Position());
            std::vector<glm::vec2> outer = WorldProjection::GroundEllipse(at, glowRadius, 28);
            std::vector<glm::vec2> inner = WorldProjection::GroundEllipse(at, glowRadius * 0.72f, 28);
            if (outer.empty() || inner.empty()) continue;
            list.Polygon(std::move(outer), WithAlpha(held, 0.45f), kGlowDepth);
            list.Polygon(std::move(inner), WithAlpha(held, 0.75f), kGlowDepth);
        }
    }

    // The ring on the ground where it would stand: its rim shows round the held one's shadow.
    std::vector<glm::vec2> rim = WorldProjection::GroundEllipse(foot, markerRadius, 32);
    std::vector<glm::vec2> disc = WorldProjection::GroundEllipse(foot, markerRadius * kRimInside, 32);
    if (!rim.empty() && !disc.empty()) {
        // A white rim sets a coloured ring off from the run's own glow.
        const engine::Color edge = pops ? markerColor : Shade(post, 0.55f);
        list.Polygon(std::move(rim), WithAlpha(edge, 0.9f), kRingDepth);
        list.Polygon(std::move(disc), WithAlpha(post, 0.95f), kRingDepth);
    }

    // The arrow over the gap, pointing down at it.
    const std::optional<ProjectedPoint> tip = WorldProjection::Project(foot + glm::vec3(0.0f, arrowHeight, 0.0f));
    if (!tip) return;
    const float w = 0.5f * arrowWidth * tip->pixelsPerUnit;
    const float h = 0.8f * arrowWidth * tip->pixelsPerUnit;
    const float outline = std::max(2.0f, 0.12f * w);
    const glm::vec2 at = tip->screen;
    list.Polygon({at + glm::vec2(0.0f, -outline * 1.6f), at + glm::vec2(w + outline * 1.4f, h + outline),
                  at + glm::vec2(-w - outline * 1.4f, h + outline)},
                 Shade(post, 0.5f), kArrowDepth);
    list.Polygon({at, at + glm::vec2(w, h), at + glm::vec2(-w, h)}, post, kArrowDepth);
}

}  // namespace Veltrasko
