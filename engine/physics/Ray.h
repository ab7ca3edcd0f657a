#pragma once

#include <cmath>

#include <glm/glm.hpp>

namespace engine {

// A half-line in world space: from an origin along a unit direction.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // The direction is normalised; a zero direction stays zero and hits nothing.
    Ray(const glm::vec3& origin, const glm::vec3& direction) : origin(origin), direction(Normalised(direction)) {}

    // The point `distance` world units along the ray.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

    // True when origin and direction are plain numbers (no NaN, no infinity);
    // a ray that is not starts nowhere or heads nowhere and hits nothing.
    bool IsFinite() const { return IsFinite(origin) && IsFinite(direction); }
    static bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

    // The unit vector along v, or zero when v has no usable length.
    static glm::vec3 Normalised(const glm::vec3& v) {
        const float lengthSquared = glm::dot(v, v);
        if (!(lengthSquared > 1e-24f) || !(lengthSquared < 1e30f)) return glm::vec3(0.0f);
        return v / glm::sqrt(lengthSquared);
    }
};

}  // namespace engine
