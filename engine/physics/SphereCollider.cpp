/*
 * Builds a fresh world-space sphere from the transform for every query and lets that shape do the
 * test.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

SphereShape SphereCollider::WorldShape() const {
    const Transform& transform = GetTransform();
    const glm::vec3 scale = glm::abs(transform.LossyScale());
    // Absolute values keep mirrored scales and negative radii usable: radius 0.5 under scale (1,
    // -3, 2) becomes 1.5.
    return {transform.TransformPoint(center), std::abs(radius) * std::max({scale.x, scale.y, scale.z})};
}

bool SphereCollider::OverlapsSphere(const glm::vec3& sphereCenter, float sphereRadius) const {
    return WorldShape().OverlapsSphere(sphereCenter, sphereRadius);
}

bool SphereCollider::CastRayAtShape(const Ray& ray, RayHit& hit) const { return WorldShape().CastRay(ray, hit); }

}  // namespace engine
