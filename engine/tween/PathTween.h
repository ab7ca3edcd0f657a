#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/math/CatmullRom.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Moves a transform along a route from where it starts through every
// waypoint, at constant speed along the route's length (then eased).
// Relative waypoints are offsets from the start position.
class PathTween final : public Tween {
public:
    PathTween(Transform& subject, std::vector<glm::vec3> waypoints, float duration, PathCurve type, int resolution,
              bool local);

    // The route, once the tween has started; empty before.
    const CatmullRomPath& Route() const { return route; }

protected:
    void Startup() override;
    void Apply(float eased, int cycle) override;

private:
    Transform* subject;
    std::vector<glm::vec3> waypoints;
    PathCurve type;
    int resolution;
    bool local;
    CatmullRomPath route;
};

}  // namespace engine
