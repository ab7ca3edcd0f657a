/*
 * Builds the box afresh from the transform on each query, so a moved object needs no update call.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

BoxShape BoxCollider::WorldShape() const {
    const Transform& transform = GetTransform();
    // Size 2 under scale -3 gives a half extent of 3.
    return {transform.TransformPoint(center), transform.Rotation(), glm::abs(size * transform.LossyScale()) * 0.5f};
}

bool BoxCollider::OverlapsSphere(const glm::vec3& sphereCenter, float sphereRadius) const {
    return WorldShape().OverlapsSphere(sphereCenter, sphereRadius);
}

bool BoxCollider::CastRayAtShape(const Ray& ray, RayHit& hit) const { return WorldShape().CastRay(ray, hit); }

}  // namespace engine
