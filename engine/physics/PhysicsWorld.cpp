/*
 * Answers ray and sphere queries by walking the whole list of registered colliders, so the cost
 * grows with their number. Each query rejects unusable input first, then puts each collider
 * through Findable before its shape test. The list holds plain pointers that colliders add and
 * remove themselves, and its order settles ties.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

bool UsableRay(const Ray& ray, float maxDistance) {
    // Written negated so that NaN fails too; infinity passes.
    if (!(maxDistance >= 0.0f)) return false;
    if (!ray.IsFinite()) {
        Log::Warning("[Physics] Ray cast from or along an undefined or endless vector; nothing is hit.");
        return false;
    }
    // A finite direction can still be too short: length 1e-13 squares to 1e-26, below the 1e-24
    // floor in Normalised, and comes back zero.
    if (Ray::Normalised(ray.direction) == glm::vec3(0.0f)) {
        Log::Warning("[Physics] Ray cast with no direction; nothing is hit.");
        return false;
    }
    return true;
}

}  // namespace

bool PhysicsWorld::Findable(const Collider& collider, uint32_t layerMask) const {
    // Checked again at query time: an OnDisable running before the collider's
    // own may still ask questions while its object is switching off.
    return collider.IsActiveAndEnabled() && (layerMask & Layers::MaskOf(collider.GetSceneObject().layer)) != 0;
}

bool PhysicsWorld::CastRay(const Ray& ray, RayHit& hit, float maxDistance, uint32_t layerMask) const {
    if (!UsableRay(ray, maxDistance)) return false;
    bool found = false;
    RayHit best;
    for (Collider* collider : colliders) {
        if (!Findable(*collider, layerMask)) continue;
        RayHit candidate;
        // The limit shrinks to the best distance so far, but an equal distance still gets through,
        // so the strict comparison below keeps the earlier collider. With hits at 5, 3 and 3, the
        // second one wins.
        const float limit = found ? best.distance : maxDistance;
        if (collider->CastRay(ray, candidate, limit) && (!found || candidate.distance < best.distance)) {
            best = candidate;
            found = true;
        }
    }
    if (found) hit = best;
    return found;
}

std::vector<RayHit> PhysicsWorld::CastRayAll(const Ray& ray, float maxDistance, uint32_t layerMask) const {
    std::vector<RayHit> hits;
    if (!UsableRay(ray, maxDistance)) return hits;
    for (Collider* collider : colliders) {
        if (!Findable(*collider, layerMask)) continue;
        RayHit candidate;
        if (collider->CastRay(ray, candidate, maxDistance)) hits.push_back(candidate);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask) const {
    std::vector<Collider*> found;
    // Zero is allowed and tests a single point; NaN is refused along with negatives.
    if (!(radius >= 0.0f)) {
        Log::Warning("[Physics] Overlap sphere with a negative or undefined radius; nothing is found.");
        return found;
    }
    for (Collider* collider : colliders) {
        if (Findable(*collider, layerMask) && collider->OverlapsSphere(center, radius)) found.push_back(collider);
    }
    return found;
}

void PhysicsWorld::Register(Collider& collider) {
    // A second entry would make CastRayAll and OverlapSphere report the collider twice.
    if (std::find(colliders.begin(), colliders.end(), &collider) == colliders.end()) colliders.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    // Keeps the order of the rest, which ties rely on; an unregistered collider changes nothing.
    colliders.erase(std::remove(colliders.begin(), colliders.end(), &collider), colliders.end());
}

}  // namespace engine
