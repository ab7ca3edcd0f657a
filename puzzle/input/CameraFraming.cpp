#include "puzzle/input/CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Veltrasko {

namespace {

// How close the nearest point may come to the camera, in world units.
constexpr float kNearest = 0.5f;
constexpr int kSearchSteps = 64;

// For a camera whose depth coordinate is `cameraDepth`, the interval of its coordinate along one
// screen axis that keeps every point within `low`..`high` of that axis (in units of depth: the
// view's half extent at unit depth times the area's edges in -1..1).
struct Span {
    float from = -std::numeric_limits<float>::infinity();
    float to = std::numeric_limits<float>::infinity();
    bool Fits() const { return from <= to; }
    float Middle() const { return 0.5f * (from + to); }
};

Span AxisSpan(const std::vector<glm::vec3>& local, int axis, float cameraDepth, float low, float high) {
    Span span;
    for (const glm::vec3& point : local) {
        const float depth = point.z - cameraDepth;
        // low <= (point - camera) / depth <= high
        span.from = std::max(span.from, point[axis] - high * depth);
        span.to = std::min(span.to, point[axis] - low * depth);
    }
    return span;
}

// Within `span`, the camera coordinate that puts the points' extent along the axis in the middle
// of `low`..`high` on screen (the middle of the span itself would not: nearer points move more).
float Centred(const std::vector<glm::vec3>& local, int axis, float cameraDepth, float low, float high, Span span) {
    auto offCentre = [&](float camera) {
        float least = std::numeric_limits<float>::infinity();
        float most = -std::numeric_limits<float>::infinity();
        for (const glm::vec3& point : local) {
            const float at = (point[axis] - camera) / (point.z - cameraDepth);
            least = std::min(least, at);
            most = std::max(most, at);
        }
        return 0.5f * (least + most) - 0.5f * (low + high);  // falls as the camera moves along the axis
    };
    for (int i = 0; i < kSearchSteps; ++i) {
        const float middle = span.Middle();
        (offCentre(middle) > 0.0f ? span.from : span.to) = middle;
    }
    return span.Middle();
}

}  // namespace

std::optional<glm::vec3> CameraFraming::Fit(const glm::quat& rotation, float fieldOfView, float aspect,
                                            const std::vector<glm::vec3>& points, const Area& area) {
    if (points.empty() || !(aspect > 0.0f) || !(area.right > area.left) || !(area.top > area.bottom))
        return std::nullopt;
    const float fov = std::clamp(fieldOfView, 0.01f, 179.99f);
    const float halfHeight = std::tan(glm::radians(fov) * 0.5f);
    const float halfWidth = halfHeight * aspect;
    // The area's edges in units of depth along each axis.
    const float left = (area.left * 2.0f - 1.0f) * halfWidth;
    const float right = (area.right * 2.0f - 1.0f) * halfWidth;
    const float bottom = (area.bottom * 2.0f - 1.0f) * halfHeight;
    const float top = (area.top * 2.0f - 1.0f) * halfHeight;

    // In the camera's own axes the fit is separable: for a camera depth, each screen axis allows an
    // interval of positions, which only widens as the camera backs away.
    const glm::quat inverse = glm::inverse(rotation);
    std::vector<glm::vec3> local;
    local.reserve(points.size());
    float nearestDepth = std::numeric_limits<float>::infinity();
    float farthestDepth = -std::numeric_limits<float>::infinity();
    for (const glm::vec3& point : points) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return std::nullopt;
        local.push_back(inverse * point);
        nearestDepth = std::min(nearestDepth, local.back().z);
        farthestDepth = std::max(farthestDepth, local.back().z);
    }
    auto fits = [&](float cameraDepth) {
        return AxisSpan(local, 0, cameraDepth, left, right).Fits() &&
               AxisSpan(local, 1, cameraDepth, bottom, top).Fits();
    };
    float closest = nearestDepth - kNearest;  // nearer than this, a point would be behind the camera
    float back = closest - 1.0f;
    const float extent = std::max(1.0f, farthestDepth - nearestDepth);
    for (int i = 0; i < kSearchSteps && !fits(back); ++i) back = closest - extent * std::exp2(static_cast<float>(i));
    if (!fits(back)) return std::nullopt;
    if (!fits(closest)) {
        for (int i = 0; i < kSearchSteps; ++i) {
            const float middle = 0.5f * (back + closest);
            (fits(middle) ? back : closest) = middle;
        }
    } else {
        back = closest;
    }
    const glm::vec3 camera(Centred(local, 0, back, left, right, AxisSpan(local, 0, back, left, right)),
                           Centred(local, 1, back, bottom, top, AxisSpan(local, 1, back, bottom, top)), back);
    return rotation * camera;
}

}  // namespace Veltrasko
