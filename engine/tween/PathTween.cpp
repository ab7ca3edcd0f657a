#include "engine/tween/PathTween.h"

#include <utility>

#include "engine/core/Transform.h"

namespace engine {

PathTween::PathTween(Transform& subject, std::vector<glm::vec3> waypoints, float duration, PathCurve type,
                     int resolution, bool local)
    : Tween(duration),
      subject(&subject),
      waypoints(std::move(waypoints)),
      type(type),
      resolution(resolution),
      local(local) {
    Guard(subject);
    AssignTarget(&subject);
}

void PathTween::Startup() {
    const glm::vec3 start = local ? subject->LocalPosition() : subject->Position();
    std::vector<glm::vec3> points;
    points.reserve(waypoints.size() + 1);
    points.push_back(start);
    for (const glm::vec3& waypoint : waypoints) points.push_back(IsRelative() ? start + waypoint : waypoint);
    // One step per segment samples only the waypoints themselves: straight lines.
    route = CatmullRomPath(std::move(points), type == PathCurve::Linear ? 1 : resolution);
}

void PathTween::Apply(float eased, int cycle) {
    glm::vec3 point = route.PointAt(eased);
    if (cycle != 0) {
        const auto& points = route.Points();
        point += (points.back() - points.front()) * static_cast<float>(cycle);
    }
    if (local) {
        subject->SetLocalPosition(point);
    } else {
        subject->SetPosition(point);
    }
}

}  // namespace engine
