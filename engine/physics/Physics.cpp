#include "engine/physics/Physics.h"

#include "engine/core/CurrentInstance.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::CastRay(const Ray& ray, RayHit& hit, float maxDistance, uint32_t layerMask) {
    return CurrentInstance<PhysicsWorld>::Get().CastRay(ray, hit, maxDistance, layerMask);
}

std::vector<RayHit> Physics::CastRayAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    return CurrentInstance<PhysicsWorld>::Get().CastRayAll(ray, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask) {
    return CurrentInstance<PhysicsWorld>::Get().OverlapSphere(center, radius, layerMask);
}

}  // namespace engine
