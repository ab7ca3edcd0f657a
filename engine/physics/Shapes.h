#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Ray.h"
#include "engine/physics/RayHit.h"

namespace engine {

// Collision shapes placed in world space, as the colliders hand them to the
// queries. Ray tests report the first point where the ray enters the shape:
// a ray whose origin is strictly inside never hits it, one starting on the
// surface and heading in hits at distance 0. They fill point, normal and
// distance of the hit and leave its collider alone. A ray with a NaN or an
// infinity in its origin or direction hits nothing. Touching counts as overlap.

// ---- Sphere ------------------------------------------------------------------
struct SphereShape {
    glm::vec3 center{0.0f};
    float radius = 0.0f;

    bool CastRay(const Ray& ray, RayHit& hit) const;
    bool OverlapsSphere(const glm::vec3& sphereCenter, float sphereRadius) const;
};

// ---- Oriented box --------------------------------------------------------------
struct BoxShape {
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.0f};  // along the rotated X, Y and Z axes; a 0 makes a flat box

    bool CastRay(const Ray& ray, RayHit& hit) const;
    bool OverlapsSphere(const glm::vec3& sphereCenter, float sphereRadius) const;
    // The point of the box (surface or inside) nearest to p.
    glm::vec3 ClosestPoint(const glm::vec3& p) const;
};

// ---- Capsule ---------------------------------------------------------------------
// Every point within `radius` of the segment from pointA to pointB; equal
// points make a sphere.
struct CapsuleShape {
    glm::vec3 pointA{0.0f};
    glm::vec3 pointB{0.0f};
    float radius = 0.0f;

    bool CastRay(const Ray& ray, RayHit& hit) const;
    bool OverlapsSphere(const glm::vec3& sphereCenter, float sphereRadius) const;
    // The point of the segment nearest to p.
    glm::vec3 ClosestPointOnSegment(const glm::vec3& p) const;
};

}  // namespace engine
