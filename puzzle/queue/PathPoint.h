#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Veltrasko {

class Stickman;

// One slot of the queue's path, and the stickman standing on it.
class PathPoint : public engine::Component {
public:
    engine::Handle<Stickman> stickman;

    void SetStickman(Stickman* value);
    Stickman* GetStickman() const;
    // Its transform's EulerAngles(), worked out again only when its rotation has changed: every
    // stickman walking to a slot turns to these, thousands of times a drop on a long queue.
    glm::vec3 Facing() const;

private:
    mutable glm::quat facingFrom{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 facing{0.0f};
    mutable bool facingKnown = false;
};

}  // namespace Veltrasko
