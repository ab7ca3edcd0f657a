#include "engine/math/CatmullRom.h"

#include <algorithm>
#include <utility>

namespace engine {

glm::vec3 CatmullRom::Evaluate(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                               float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

CatmullRomPath::CatmullRomPath(std::vector<glm::vec3> points, int stepsPerSegment)
    : waypoints(std::move(points)), resolution(std::max(1, stepsPerSegment)) {
    // With no waypoints both tables stay empty, which Length and PointAt check for. A single
    // waypoint gives one sample and length 0.
    if (waypoints.empty()) return;
    const std::size_t last = waypoints.size() - 1;
    samples.reserve(last * static_cast<std::size_t>(resolution) + 1);
    samples.push_back(waypoints[0]);
    for (std::size_t i = 0; i < last; ++i) {
        const glm::vec3& p0 = waypoints[i == 0 ? 0 : i - 1];
        const glm::vec3& p1 = waypoints[i];
        const glm::vec3& p2 = waypoints[i + 1];
        const glm::vec3& p3 = waypoints[std::min(i + 2, last)];
        for (int step = 1; step < resolution; ++step) {
            samples.push_back(CatmullRom::Evaluate(p0, p1, p2, p3, static_cast<float>(step) / resolution));
        }
        // The waypoint itself rather than the formula at t = 1, so rounding cannot move it.
        samples.push_back(p2);
    }
    cumulativeLength.reserve(samples.size());
    cumulativeLength.push_back(0.0f);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        cumulativeLength.push_back(cumulativeLength.back() + glm::distance(samples[i - 1], samples[i]));
    }
}

glm::vec3 CatmullRomPath::PointAt(float t) const {
    if (samples.empty()) return glm::vec3(0.0f);
    if (!(t > 0.0f)) return samples.front();
    if (!(t < 1.0f)) return samples.back();
    const float total = Length();
    // Waypoints that all coincide leave no length to divide.
    if (total <= 0.0f) return samples.front();

    const float target = t * total;
    // First sample strictly beyond the target, so zero-length steps are never chosen.
    const auto beyond = std::upper_bound(cumulativeLength.begin(), cumulativeLength.end(), target);
    // Rounding can lift t * total up to the total itself, and then no sample lies beyond it.
    if (beyond == cumulativeLength.end()) return samples.back();
    const std::size_t hi = static_cast<std::size_t>(beyond - cumulativeLength.begin());
    // The first length is 0 and the target is not negative, so hi is at least 1. With lengths 0,
    // 2, 6 and t = 0.5, the target 3 gives hi = 2, lo = 1 and f = 0.25.
    const std::size_t lo = hi - 1;
    const float f = (target - cumulativeLength[lo]) / (cumulativeLength[hi] - cumulativeLength[lo]);
    return glm::mix(samples[lo], samples[hi], f);
}

std::optional<float> CatmullRomPath::WaypointFraction(std::size_t index) const {
    if (index >= waypoints.size()) return std::nullopt;
    const float total = Length();
    if (total <= 0.0f) return 0.0f;
    // Each segment adds exactly `resolution` samples, so at resolution 4 waypoint 2 is sample 8.
    return cumulativeLength[index * static_cast<std::size_t>(resolution)] / total;
}

}  // namespace engine
