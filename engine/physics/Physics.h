#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The current engine's PhysicsWorld queries, for game code; see PhysicsWorld.
class Physics {
public:
    static bool CastRay(const Ray& ray, RayHit& hit, float maxDistance = PhysicsWorld::kInfinity,
                        uint32_t layerMask = Layers::Everything);
    static std::vector<RayHit> CastRayAll(const Ray& ray, float maxDistance = PhysicsWorld::kInfinity,
                                          uint32_t layerMask = Layers::Everything);
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                uint32_t layerMask = Layers::Everything);
};

}  // namespace engine
