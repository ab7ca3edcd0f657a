#include "view/WorldProjection.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"

namespace Veltrasko {

namespace {
// Distances past this all share the far end of the band.
constexpr float kDepthRange = 200.0f;
constexpr float kMinDistance = 1e-3f;

// The unit circle in `segments` steps, worked out once for the ring sizes the views use.
constexpr int kMostTabledSegments = 64;
struct UnitCircle {
    std::vector<float> cosines;
    std::vector<float> sines;
};

float RingAngle(int i, int segments) { return 6.2831853f * static_cast<float>(i) / static_cast<float>(segments); }

const UnitCircle* TabledCircle(int segments) {
    static const std::array<UnitCircle, kMostTabledSegments + 1> circles = [] {
        std::array<UnitCircle, kMostTabledSegments + 1> made;
        for (int segments = 3; segments <= kMostTabledSegments; ++segments) {
            UnitCircle& circle = made[static_cast<size_t>(segments)];
            for (int i = 0; i < segments; ++i) {
                circle.cosines.push_back(std::cos(RingAngle(i, segments)));
                circle.sines.push_back(std::sin(RingAngle(i, segments)));
            }
        }
        return made;
    }();
    return segments <= kMostTabledSegments ? &circles[static_cast<size_t>(segments)] : nullptr;
}

}  // namespace

FrameProjection::FrameProjection(const engine::Camera& camera)
    : projector(camera.Projector()), focalLength(WorldProjection::FocalLength(camera)) {}

std::optional<ProjectedPoint> FrameProjection::Project(const glm::vec3& world) const {
    const glm::vec3 screen = projector.WorldToScreen(world);
    if (!(screen.z > kMinDistance) || !std::isfinite(screen.x) || !std::isfinite(screen.y)) return std::nullopt;
    ProjectedPoint point;
    point.screen = {screen.x, screen.y};
    point.distance = screen.z;
    point.pixelsPerUnit = focalLength / screen.z;
    return point;
}

void FrameProjection::GroundEllipse(const glm::vec3& center, float radius, int segments, float squash,
                                    std::vector<glm::vec2>& points) const {
    points.clear();
    if (segments < 3) return;
    points.reserve(static_cast<size_t>(segments));
    const UnitCircle* circle = TabledCircle(segments);
    for (int i = 0; i < segments; ++i) {
        const float c = circle ? circle->cosines[static_cast<size_t>(i)] : std::cos(RingAngle(i, segments));
        const float s = circle ? circle->sines[static_cast<size_t>(i)] : std::sin(RingAngle(i, segments));
        const glm::vec3 world = center + glm::vec3(c * radius, 0.0f, s * radius * squash);
        auto projected = Project(world);
        if (!projected) {
            points.clear();
            return;
        }
        points.push_back(projected->screen);
    }
}

float WorldProjection::FocalLength(const engine::Camera& camera) {
    if (!engine::Engine::HasCurrent()) {
        // Without an engine there is no screen height to read, so the result is for a height of 1:
        // 90 degrees gives 0.5. The clamp keeps the tangent above zero and finite.
        const float fov = std::clamp(camera.fieldOfView, 0.01f, 179.99f);
        return 0.5f / std::tan(glm::radians(fov) * 0.5f);
    }
    // The camera keeps tan(fov / 2) until its field of view changes.
    const float height = static_cast<float>(engine::Engine::Current().ScreenHeight());
    return 0.5f * height / camera.HalfHeightAtUnitDepth();
}

std::optional<ProjectedPoint> WorldProjection::Project(const engine::Camera& camera, const glm::vec3& world) {
    const glm::vec3 screen = camera.WorldToScreen(world);
    // The negated comparison also rejects a NaN depth, and it keeps the division by screen.z below
    // away from zero.
    if (!(screen.z > kMinDistance) || !std::isfinite(screen.x) || !std::isfinite(screen.y)) return std::nullopt;
    ProjectedPoint point;
    point.screen = {screen.x, screen.y};
    point.distance = screen.z;
    point.pixelsPerUnit = FocalLength(camera) / screen.z;
    return point;
}

std::optional<ProjectedPoint> WorldProjection::Project(const glm::vec3& world) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    return Project(*camera, world);
}

float WorldProjection::WorldDepth(float distance) {
    const float normalized = std::clamp(distance / kDepthRange, 0.0f, 1.0f);
    // Distance 50 normalizes to 0.25 and gives 625; from 200 on, the result stays at 100.
    return 100.0f + 700.0f * (1.0f - normalized);
}

float WorldProjection::OverlayDepth(float distance) {
    const float normalized = std::clamp(distance / kDepthRange, 0.0f, 1.0f);
    return 900.0f + 90.0f * (1.0f - normalized);
}

std::vector<glm::vec2> WorldProjection::GroundEllipse(const glm::vec3& center, float radius, int segments,
                                                      float squash) {
    std::vector<glm::vec2> points;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera || segments < 3) return points;
    const FrameProjection view(*camera);
    const float reach = std::abs(radius) * std::max(1.0f, std::abs(squash)) + kRingReach;
    if (!view.CanSee(center, reach, kRingMarginPixels)) return points;
    view.GroundEllipse(center, radius, segments, squash, points);
    return points;
}

}  // namespace Veltrasko
