#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class SceneObject;
class Transform;

// What a ray struck: the collider, the world point, the outward surface normal
// there, and the distance from the ray's origin in world units.
struct RayHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    // The struck collider's object and transform; null when nothing was hit.
    SceneObject* GetSceneObject() const;
    Transform* GetTransform() const;
};

}  // namespace engine
