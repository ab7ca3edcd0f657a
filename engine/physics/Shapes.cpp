#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Distance along a unit ray to where it enters the sphere; false when it
// misses, starts inside, or the sphere lies behind.
// Every test is written to fail on NaN: a NaN that slipped through (a shape
// placed at NaN, say) would otherwise pass them all and hit at distance 0.
bool EnterSphere(const Ray& ray, const glm::vec3& center, float radius, float& distance) {
    const glm::vec3 m = ray.origin - center;
    if (!(glm::dot(m, m) >= radius * radius)) return false;
    const float b = glm::dot(m, ray.direction);
    if (!(b <= 0.0f)) return false;
    // The squared gap between the ray and the centre, taken directly rather
    // than as b^2 - c, which cancels badly for rays that only graze.
    const glm::vec3 across = m - b * ray.direction;
    const float discriminant = radius * radius - glm::dot(across, across);
    if (!(discriminant >= 0.0f)) return false;
    distance = std::max(0.0f, -b - std::sqrt(discriminant));
    return true;
}

void Fill(RayHit& hit, const Ray& ray, float distance, const glm::vec3& normal) {
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
}

}  // namespace

// ---- Sphere ------------------------------------------------------------------

bool SphereShape::CastRay(const Ray& ray, RayHit& hit) const {
    if (!ray.IsFinite()) return false;
    const float r = std::abs(radius);
    float distance = 0.0f;
    if (!EnterSphere(ray, center, r, distance)) return false;
    const glm::vec3 point = ray.GetPoint(distance);
    // A sphere of no size has no surface direction; face the ray instead.
    const glm::vec3 normal = r > 0.0f ? Ray::Normalised(point - center) : -ray.direction;
    Fill(hit, ray, distance, normal);
    return true;
}

bool SphereShape::OverlapsSphere(const glm::vec3& sphereCenter, float sphereRadius) const {
    const float reach = std::abs(radius) + sphereRadius;
    const glm::vec3 d = sphereCenter - center;
    return glm::dot(d, d) <= reach * reach;
}

// ---- Oriented box --------------------------------------------------------------

bool BoxShape::CastRay(const Ray& ray, RayHit& hit) const {
    if (!ray.IsFinite()) return false;
    // Slab test in the box's own frame, where it is axis-aligned round the
    // origin; rotation keeps lengths, so the distances are world distances.
    const glm::quat toLocal = glm::inverse(rotation);
    const glm::vec3 origin = toLocal * (ray.origin - center);
    const glm::vec3 direction = toLocal * ray.direction;
    const glm::vec3 half = glm::abs(halfExtents);

    float nearest = -std::numeric_limits<float>::infinity();
    float farthest = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        const float h = half[axis];
        if (std::abs(d) < 1e-12f) {
            if (o < -h || o > h) return false;
            continue;
        }
        float t0 = (-h - o) / d;
        float t1 = (h - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > nearest) {
            nearest = t0;
            enterAxis = axis;
        }
        farthest = std::min(farthest, t1);
        if (nearest > farthest) return false;
    }
    // Entering behind the origin means the origin is inside (or the box is behind).
    if (enterAxis < 0 || nearest < 0.0f) return false;
    glm::vec3 localNormal(0.0f);
    localNormal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    Fill(hit, ray, nearest, rotation * localNormal);
    return true;
}

glm::vec3 BoxShape::ClosestPoint(const glm::vec3& p) const {
    const glm::vec3 half = glm::abs(halfExtents);
    const glm::vec3 local = glm::inverse(rotation) * (p - center);
    return center + rotation * glm::clamp(local, -half, half);
}

bool BoxShape::OverlapsSphere(const glm::vec3& sphereCenter, float sphereRadius) const {
    // Measured in the box's frame: a centre inside is then exactly 0 away,
    // where turning back into the world would leave a rounding error.
    const glm::vec3 half = glm::abs(halfExtents);
    const glm::vec3 local = glm::inverse(rotation) * (sphereCenter - center);
    const glm::vec3 d = local - glm::clamp(local, -half, half);
    return glm::dot(d, d) <= sphereRadius * sphereRadius;
}

// ---- Capsule ---------------------------------------------------------------------

glm::vec3 CapsuleShape::ClosestPointOnSegment(const glm::vec3& p) const {
    const glm::vec3 axis = pointB - pointA;
    const float lengthSquared = glm::dot(axis, axis);
    if (lengthSquared <= 0.0f) return pointA;
    const float t = std::clamp(glm::dot(p - pointA, axis) / lengthSquared, 0.0f, 1.0f);
    return pointA + axis * t;
}

bool CapsuleShape::CastRay(const Ray& ray, RayHit& hit) const {
    if (!ray.IsFinite()) return false;
    const float r = std::abs(radius);
    const glm::vec3 fromAxis = ray.origin - ClosestPointOnSegment(ray.origin);
    if (!(glm::dot(fromAxis, fromAxis) >= r * r)) return false;

    // The capsule is its side wall plus two end spheres; from outside, the
    // first entry into the whole is the first entry into any of them.
    float best = std::numeric_limits<float>::infinity();
    glm::vec3 bestNormal(0.0f);

    const glm::vec3 axis = pointB - pointA;
    const float axisSquared = glm::dot(axis, axis);
    if (axisSquared > 0.0f) {
        // Solved from the ray's point nearest the capsule's middle, so that the
        // quadratic's terms stay the capsule's size and grazing rays stay exact.
        const float shift = glm::dot((pointA + pointB) * 0.5f - ray.origin, ray.direction);
        const glm::vec3 oa = ray.GetPoint(shift) - pointA;
        const float axisDotDir = glm::dot(axis, ray.direction);
        const float axisDotOa = glm::dot(axis, oa);
        const float a = axisSquared - axisDotDir * axisDotDir;
        // A ray along the axis can only come in through an end sphere.
        if (a > 1e-10f * axisSquared) {
            const float b = axisSquared * glm::dot(ray.direction, oa) - axisDotOa * axisDotDir;
            const float c = axisSquared * glm::dot(oa, oa) - axisDotOa * axisDotOa - r * r * axisSquared;
            const float discriminant = b * b - a * c;
            if (discriminant >= 0.0f) {
                const float local = (-b - std::sqrt(discriminant)) / a;
                const float along = axisDotOa + local * axisDotDir;
                const float t = shift + local;
                if (t >= 0.0f && along >= 0.0f && along <= axisSquared) {
                    best = t;
                    const glm::vec3 p = ray.GetPoint(t);
                    bestNormal = Ray::Normalised(p - (pointA + axis * (along / axisSquared)));
                }
            }
        }
    }
    for (const glm::vec3& end : {pointA, pointB}) {
        float t = 0.0f;
        if (EnterSphere(ray, end, r, t) && t < best) {
            best = t;
            bestNormal = r > 0.0f ? Ray::Normalised(ray.GetPoint(t) - end) : -ray.direction;
        }
    }
    if (!std::isfinite(best)) return false;
    Fill(hit, ray, best, bestNormal);
    return true;
}

bool CapsuleShape::OverlapsSphere(const glm::vec3& sphereCenter, float sphereRadius) const {
    const float reach = std::abs(radius) + sphereRadius;
    const glm::vec3 d = sphereCenter - ClosestPointOnSegment(sphereCenter);
    return glm::dot(d, d) <= reach * reach;
}

}  // namespace engine
