#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Shapes.h"

namespace engine {

// A ball round `center` (object space). In the world its radius grows with the
// largest absolute axis of the object's lossy scale, so it stays round.
class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    SphereCollider() = default;
    SphereCollider(const glm::vec3& center, float radius) : center(center), radius(radius) {}

    // The sphere in world space as the queries see it now.
    SphereShape WorldShape() const;
    bool OverlapsSphere(const glm::vec3& sphereCenter, float sphereRadius) const override;

protected:
    bool CastRayAtShape(const Ray& ray, RayHit& hit) const override;
};

}  // namespace engine
