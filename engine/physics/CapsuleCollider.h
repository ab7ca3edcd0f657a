#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Shapes.h"

namespace engine {

// A pill round `center` (object space) lying along one object axis: `height`
// is its whole length end to end, `radius` that of its round ends. In the
// world the height scales with that axis and the radius with the larger of
// the other two; a height under twice the radius makes a sphere.
class CapsuleCollider : public Collider {
public:
    static constexpr int kAxisX = 0;
    static constexpr int kAxisY = 1;
    static constexpr int kAxisZ = 2;

    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = kAxisY;  // 0, 1 or 2 for X, Y or Z; anything else is read as Y, with a warning

    CapsuleCollider() = default;
    CapsuleCollider(const glm::vec3& center, float radius, float height, int direction = kAxisY)
        : center(center), radius(radius), height(height), direction(direction) {}

    // The capsule in world space as the queries see it now.
    CapsuleShape WorldShape() const;
    bool OverlapsSphere(const glm::vec3& sphereCenter, float sphereRadius) const override;

protected:
    bool CastRayAtShape(const Ray& ray, RayHit& hit) const override;

private:
    mutable int warnedDirection = kAxisY;  // the bad value last warned about, so a query loop logs once
};

}  // namespace engine
