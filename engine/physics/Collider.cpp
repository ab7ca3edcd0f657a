#include "engine/physics/Collider.h"

#include "engine/core/CurrentInstance.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Collider::CastRay(const Ray& ray, RayHit& hit, float maxDistance) const {
    // Rays may be built field by field; distances are only world units along a unit direction.
    const Ray unit(ray.origin, ray.direction);
    if (unit.direction == glm::vec3(0.0f) || !(maxDistance >= 0.0f)) return false;
    RayHit found;
    if (!CastRayAtShape(unit, found) || found.distance > maxDistance) return false;
    found.collider = const_cast<Collider*>(this);
    hit = found;
    return true;
}

void Collider::OnEnable() {
    if (world) return;
    world = &CurrentInstance<PhysicsWorld>::Get();
    world->Register(*this);
}

void Collider::OnDisable() {
    if (!world) return;
    world->Unregister(*this);
    world = nullptr;
}

void Collider::OnDestroy() { OnDisable(); }

}  // namespace engine
