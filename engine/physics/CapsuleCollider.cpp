#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

CapsuleShape CapsuleCollider::WorldShape() const {
    int axis = direction;
    if (axis < kAxisX || axis > kAxisZ) {
        if (warnedDirection != direction) {
            warnedDirection = direction;
            Log::Warning("[CapsuleCollider] Direction " + std::to_string(direction) + " on '" + GetSceneObject().name +
                         "' is not 0, 1 or 2 (X, Y, Z); using Y.");
        }
        axis = kAxisY;
    }
    const Transform& transform = GetTransform();
    const glm::vec3 scale = glm::abs(transform.LossyScale());
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float worldRadius = std::abs(radius) * across;
    const float halfSegment = std::max(0.0f, std::abs(height) * scale[axis] * 0.5f - worldRadius);

    glm::vec3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    const glm::vec3 worldAxis = transform.Rotation() * localAxis;
    const glm::vec3 worldCenter = transform.TransformPoint(center);
    return {worldCenter - worldAxis * halfSegment, worldCenter + worldAxis * halfSegment, worldRadius};
}

bool CapsuleCollider::OverlapsSphere(const glm::vec3& sphereCenter, float sphereRadius) const {
    return WorldShape().OverlapsSphere(sphereCenter, sphereRadius);
}

bool CapsuleCollider::CastRayAtShape(const Ray& ray, RayHit& hit) const { return WorldShape().CastRay(ray, hit); }

}  // namespace engine
