#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// ---- Raw segment -----------------------------------------------------------
namespace CatmullRom {
// The uniform Catmull-Rom point between p1 (t = 0) and p2 (t = 1), shaped by p0 and p3.
glm::vec3 Evaluate(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t);
}  // namespace CatmullRom

// The route of a path tween: a uniform Catmull-Rom through every waypoint (the
// end waypoints repeated as the outer control points), sampled into a polyline
// so that it can be travelled at constant speed.
class CatmullRomPath {
public:
    // ---- Construction ------------------------------------------------------
    // No waypoints: every point is the origin.
    CatmullRomPath() = default;
    // Each segment between waypoints is cut into `resolution` straight steps (at least 1).
    CatmullRomPath(std::vector<glm::vec3> waypoints, int resolution);

    // ---- Queries -----------------------------------------------------------
    // The waypoints as given.
    const std::vector<glm::vec3>& Points() const { return waypoints; }
    int Resolution() const { return resolution; }
    // Length of the sampled polyline.
    float Length() const { return cumulativeLength.empty() ? 0.0f : cumulativeLength.back(); }
    // The point a fraction t of the length along (t clamped to [0, 1], NaN counts as 0);
    // exactly the first/last waypoint at the ends, the origin with no waypoints.
    glm::vec3 PointAt(float t) const;
    // The fraction of the length at which the path reaches that waypoint; nullopt past the end.
    std::optional<float> WaypointFraction(std::size_t index) const;

private:
    std::vector<glm::vec3> waypoints;
    int resolution = 1;
    std::vector<glm::vec3> samples;
    std::vector<float> cumulativeLength;  // arc length at each sample
};

}  // namespace engine
