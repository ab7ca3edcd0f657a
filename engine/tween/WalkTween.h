#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/math/CatmullRom.h"
#include "engine/tween/RotateTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Transform;

// A figure walking: turns a transform the shortest way to world Euler angles while it moves in
// world space straight to a point, or along a route through waypoints at constant speed. It
// writes what a Rotate tween and a Move (or Path) tween made together, with one duration, ease
// and delay, would write, in the same order (the turn, then the move, whose start is read after
// the first turn), at the cost of one tween per frame rather than two. Relative: the angles are
// added to the start rotation and the point or waypoints are offsets from the start position.
class WalkTween final : public Tween {
public:
    WalkTween(Transform& subject, const glm::vec3& to, const glm::vec3& eulerEnd, float duration);
    WalkTween(Transform& subject, std::vector<glm::vec3> waypoints, const glm::vec3& eulerEnd, float duration,
              PathCurve type, int resolution);

    // The route of a walk through waypoints, once it has moved; empty before.
    const CatmullRomPath& Route() const { return route; }

protected:
    void Startup() override;
    void Apply(float eased, int cycle) override;

private:
    void StartMoving();

    // Read every frame first, then what the start reads.
    Transform* subject;
    bool alongRoute;
    bool moving = false;  // the start position has been read
    ShortestTurn turn;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec3 change{0.0f};
    CatmullRomPath route;
    glm::vec3 eulerEnd;
    glm::vec3 endValue{0.0f};
    std::vector<glm::vec3> waypoints;
    PathCurve type = PathCurve::Linear;
    int resolution = 1;
};

}  // namespace engine
