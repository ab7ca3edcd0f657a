#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/LayerRegistry.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The current engine's PhysicsWorld queries, for game code; see PhysicsWorld.
class Physics {
public:
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = PhysicsWorld::kInfinity,
                        uint32_t layerMask = LayerMask::Everything);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = PhysicsWorld::kInfinity,
                                              uint32_t layerMask = LayerMask::Everything);
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                uint32_t layerMask = LayerMask::Everything);
};

}  // namespace engine
