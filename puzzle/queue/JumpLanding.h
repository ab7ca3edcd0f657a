#pragma once

#include <glm/glm.hpp>

#include "engine/render/Camera.h"

namespace Veltrasko {

// Where a target that jumps off the head of the queue lands. The jump goes back along the path,
// beyond its head end; at a head near the edge of the screen that would carry the figure out of
// sight, so the landing is pulled in (shorter, then turned towards the screen) until the whole
// jump stays inside the screen.
class JumpLanding {
public:
    // The figure's box, in world units: feet to the top of its crown, and half its width.
    struct Figure {
        float height = 2.5f;
        float halfWidth = 0.7f;
    };

    // The landing for a head at `start` jumping `distance` along `away` (horizontal) with a hop
    // `power` high: the full jump when it stays on screen, otherwise the first of the shorter or
    // turned ones that does; when none does, the one that leaves the least of the figure off
    // screen; the full jump when there is no camera.
    static glm::vec3 Choose(const engine::Camera* camera, const glm::vec3& start, const glm::vec3& away, float distance,
                            float power, const Figure& figure);
    // True when the figure stays inside the screen at every point of the jump from `start` to
    // `end` (sampled finely along the hop).
    static bool StaysOnScreen(const engine::Camera& camera, const glm::vec3& start, const glm::vec3& end, float power,
                              const Figure& figure);
    // How many pixels the figure's box reaches past the edge of the screen at worst on that jump.
    static float FarthestOutside(const engine::Camera& camera, const glm::vec3& start, const glm::vec3& end,
                                 float power, const Figure& figure);
};

}  // namespace Veltrasko
