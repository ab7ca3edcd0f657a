#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RayHit.h"

namespace engine {

class PhysicsWorld;

// Base of the shapes the physics queries find. A collider is in the current
// engine's PhysicsWorld while it is enabled on an active object; its shape is
// given in the object's local space and follows the object's world position,
// rotation and lossy scale at query time.
class Collider : public Component {
public:
    // ---- Queries on this collider alone (ignores layers and enabled state) --
    // The first entry of the ray into the shape within maxDistance; a ray
    // starting inside does not hit. Fills hit.collider with this.
    bool CastRay(const Ray& ray, RayHit& hit, float maxDistance) const;
    // True when the world-space sphere touches or intersects the shape.
    virtual bool OverlapsSphere(const glm::vec3& center, float radius) const = 0;

    // ---- Registration (final: a shape that skipped it would never be found) --
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    // The shape's own ray test; the ray's direction is a unit vector.
    virtual bool CastRayAtShape(const Ray& ray, RayHit& hit) const = 0;

private:
    PhysicsWorld* world = nullptr;  // the world it is registered with, if any
};

}  // namespace engine
