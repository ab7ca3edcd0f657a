#include "view/PathView.h"

#include <optional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/queue/PathPoint.h"
#include "view/WorldProjection.h"

namespace Veltrasko {

namespace {
constexpr float kBorderDepth = 10.0f;
constexpr float kTrackDepth = 11.0f;
constexpr float kMarkerDepth = 12.0f;
constexpr uint64_t kStaticLayerId = 0x50415448ull;  // "PATH"
}  // namespace

void PathView::Draw(engine::DrawList& list) {
    // The track and its slot markers move only with the camera, the screen or the path.
    list.BeginStaticLayer(kStaticLayerId);
    DrawPath(list);
    list.EndStaticLayer();
}

void PathView::DrawPath(engine::DrawList& list) const {
    const LevelController* queue = GetComponent<LevelController>();
    const engine::Camera* camera = engine::Camera::Main();
    if (!queue || !camera) return;

    // Segment by segment, so the track narrows with distance.
    const std::vector<glm::vec3>& points = queue->PathPoints();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const auto a = WorldProjection::Project(*camera, points[i]);
        const auto b = WorldProjection::Project(*camera, points[i + 1]);
        if (!a || !b) continue;
        const float ppu = 0.5f * (a->pixelsPerUnit + b->pixelsPerUnit);
        list.Line(a->screen, b->screen, (trackWidth + 2.0f * borderWidth) * ppu, borderColor, kBorderDepth);
        list.Line(a->screen, b->screen, trackWidth * ppu, trackColor, kTrackDepth);
    }

    for (const auto& slot : queue->Slots()) {
        if (!slot) continue;
        const glm::vec3 center = slot->GetTransform().Position();
        std::vector<glm::vec2> ring = WorldProjection::GroundEllipse(center, markerRadius, 18);
        if (ring.empty()) continue;
        list.Polygon(std::move(ring), markerColor, kMarkerDepth);
    }
}

}  // namespace Veltrasko
