#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace Veltrasko {

// Spreads a path's slots so that neighbours stand equally far apart as a camera sees them. A
// stretch of path that runs into the screen is foreshortened, so slots spaced evenly in the world
// crowd together there; measured instead by how far each piece of path moves across the view
// (its screen length over the pixels one world unit spans at its depth), the slots keep on a
// bend the spacing they have on a straight across the screen.
struct SlotSpread {
    // Where the camera stands and which way it looks; its up is the world's up.
    struct View {
        glm::vec3 eye{0.0f};
        glm::vec3 lookAt{0.0f, 0.0f, 1.0f};
    };

    // One world unit of path at `point` in direction `direction` (unit length), as seen from the
    // view: 1 across the line of sight, less as it turns into the depth. Zero for a point level
    // with the eye or behind it.
    static float SeenLength(const View& view, const glm::vec3& point, const glm::vec3& direction);
    // The distances along the polyline of `count` slots spaced evenly by seen length: slot k
    // stands at the same share of the path's seen length as k * `spacing` is of its world length,
    // so the slots keep their number and their share of the path, the first at its start. Empty
    // for fewer than two points, no length, no count or a spacing that is not positive.
    static std::vector<float> Distances(const std::vector<glm::vec3>& polyline, float spacing, size_t count,
                                        const View& view);
};

}  // namespace Veltrasko
