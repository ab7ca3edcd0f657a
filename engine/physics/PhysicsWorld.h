#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Layers.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RayHit.h"

namespace engine {

class Collider;

// Ray casts and overlaps against the colliders of the scene. Only colliders
// enabled on active objects are registered; a collider is found when bit
// `layer` of its object is set in the query's mask, the layer being read at
// query time. Distances are world units along the ray's direction, which the
// queries normalise.
class PhysicsWorld {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- Queries -----------------------------------------------------------
    // The closest collider the ray enters within maxDistance; colliders the
    // ray starts inside are not hit. False (hit untouched) when none; a ray
    // with a NaN or an infinity in it hits nothing and is logged.
    bool CastRay(const Ray& ray, RayHit& hit, float maxDistance = kInfinity,
                 uint32_t layerMask = Layers::Everything) const;
    // Every collider the ray enters within maxDistance, nearest first (ties in registration order).
    std::vector<RayHit> CastRayAll(const Ray& ray, float maxDistance = kInfinity,
                                   uint32_t layerMask = Layers::Everything) const;
    // Every collider touching the sphere, in registration order; a negative radius finds nothing.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                         uint32_t layerMask = Layers::Everything) const;

    // ---- Registered colliders ----------------------------------------------
    // In the order they were enabled.
    const std::vector<Collider*>& Colliders() const { return colliders; }

private:
    friend class Collider;
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    bool Findable(const Collider& collider, uint32_t layerMask) const;

    std::vector<Collider*> colliders;
};

}  // namespace engine
