#pragma once

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace Veltrasko {

// A short burst of droplets in a stickman's colour where it left the queue, so
// a popped run reads as a pop; it removes itself when the burst is over.
class PopBurst : public engine::Component {
public:
    // A burst at the world position, in the colour.
    static engine::SceneObject* Spawn(const glm::vec3& position, const engine::Color& color);

    void OnUpdate() override;
};

}  // namespace Veltrasko
