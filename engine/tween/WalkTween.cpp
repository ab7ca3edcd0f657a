#include "engine/tween/WalkTween.h"

#include <utility>

#include "engine/core/EulerAngles.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenValue.h"

namespace engine {

WalkTween::WalkTween(Transform& subject, const glm::vec3& to, const glm::vec3& eulerEnd, float duration)
    : Tween(duration), subject(&subject), alongRoute(false), eulerEnd(eulerEnd), endValue(to) {
    Guard(subject);
    AssignTarget(&subject);
}

WalkTween::WalkTween(Transform& subject, std::vector<glm::vec3> waypoints, const glm::vec3& eulerEnd, float duration,
                     PathCurve type, int resolution)
    : Tween(duration),
      subject(&subject),
      alongRoute(true),
      eulerEnd(eulerEnd),
      waypoints(std::move(waypoints)),
      type(type),
      resolution(resolution) {
    Guard(subject);
    AssignTarget(&subject);
}

void WalkTween::Startup() {
    // As a Rotate tween reads its start: the world rotation, and the end from its Euler angles.
    const glm::quat start = subject->Rotation();
    const glm::vec3 startEuler = EulerFromQuat(start);
    turn = ShortestTurn::Between(start, QuatFromEuler(IsRelative() ? startEuler + eulerEnd : eulerEnd));
}

void WalkTween::StartMoving() {
    moving = true;
    const glm::vec3 start = subject->Position();
    if (alongRoute) {
        std::vector<glm::vec3> points;
        points.reserve(waypoints.size() + 1);
        points.push_back(start);
        for (const glm::vec3& waypoint : waypoints) points.push_back(IsRelative() ? start + waypoint : waypoint);
        // One step per segment samples only the waypoints themselves: straight lines.
        route = CatmullRomPath(std::move(points), type == PathCurve::Linear ? 1 : resolution);
    } else {
        from = start;
        to = IsRelative() ? TweenValue<glm::vec3>::Add(from, endValue) : endValue;
        change = TweenValue<glm::vec3>::Subtract(to, from);
    }
}

void WalkTween::Apply(float eased, int cycle) {
    subject->SetRotation(turn.At(eased, cycle));
    // A move tween started after the turn would read its start after the turn's first write.
    if (!moving) StartMoving();
    if (alongRoute) {
        glm::vec3 point = route.PointAt(eased);
        if (cycle != 0) {
            const auto& points = route.Points();
            point += (points.back() - points.front()) * static_cast<float>(cycle);
        }
        subject->SetPosition(point);
    } else {
        subject->SetPosition(TweenValue<glm::vec3>::At(from, to, change, eased, cycle));
    }
}

}  // namespace engine
