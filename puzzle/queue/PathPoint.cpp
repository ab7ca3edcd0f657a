#include "puzzle/queue/PathPoint.h"

#include <cstring>

#include "engine/core/EulerAngles.h"
#include "engine/core/Transform.h"
#include "puzzle/queue/Stickman.h"

namespace Veltrasko {

void PathPoint::SetStickman(Stickman* value) { stickman = value; }

Stickman* PathPoint::GetStickman() const { return stickman.Get(); }

glm::vec3 PathPoint::Facing() const {
    const glm::quat rotation = GetTransform().Rotation();
    // Compared bit for bit: -0 and 0 are equal rotations but may give other angles.
    if (!facingKnown || std::memcmp(&rotation, &facingFrom, sizeof(rotation)) != 0) {
        facing = engine::EulerFromQuat(rotation);
        facingFrom = rotation;
        facingKnown = true;
    }
    return facing;
}

}  // namespace Veltrasko
