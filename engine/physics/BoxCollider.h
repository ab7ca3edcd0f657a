#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Shapes.h"

namespace engine {

// A box of `size` round `center` (object space), turned with the object and
// stretched by its lossy scale. A size of 0 on one axis makes a flat panel
// that rays still hit.
class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    BoxCollider() = default;
    BoxCollider(const glm::vec3& center, const glm::vec3& size) : center(center), size(size) {}

    // The box in world space as the queries see it now.
    BoxShape WorldShape() const;
    bool OverlapsSphere(const glm::vec3& sphereCenter, float sphereRadius) const override;

protected:
    bool CastRayAtShape(const Ray& ray, RayHit& hit) const override;
};

}  // namespace engine
