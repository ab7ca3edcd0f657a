#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Veltrasko {

// Where a camera of a given orientation and field of view stands so that a set of world points
// shows as large as it can inside one area of the screen, whatever the screen's shape: on a
// taller phone the width decides and the points are centred in the height left over, on a
// tablet the height decides. Pure geometry, so it is tested without an engine.
class CameraFraming {
public:
    // The area the points must lie in, as fractions of the screen from its bottom-left corner.
    struct Area {
        float left = 0.0f, bottom = 0.0f, right = 1.0f, top = 1.0f;
    };

    // The camera's position; nothing for no points, an empty area, or a screen or field of
    // view of no size. `rotation` is the camera's world rotation (it looks along its +z),
    // `fieldOfView` vertical in degrees, `aspect` the screen's width over height.
    static std::optional<glm::vec3> Fit(const glm::quat& rotation, float fieldOfView, float aspect,
                                        const std::vector<glm::vec3>& points, const Area& area);
};

}  // namespace Veltrasko
