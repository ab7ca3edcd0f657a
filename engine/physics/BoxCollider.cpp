#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

BoxShape BoxCollider::WorldShape() const {
    const Transform& transform = GetTransform();
    return {transform.TransformPoint(center), transform.Rotation(), glm::abs(size * transform.LossyScale()) * 0.5f};
}

bool BoxCollider::OverlapsSphere(const glm::vec3& sphereCenter, float sphereRadius) const {
    return WorldShape().OverlapsSphere(sphereCenter, sphereRadius);
}

bool BoxCollider::RaycastShape(const Ray& ray, RaycastHit& hit) const { return WorldShape().Raycast(ray, hit); }

}  // namespace engine
