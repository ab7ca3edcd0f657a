/*
 * Reaches the object and transform through the collider pointer on each call, so the struck
 * collider must still exist.
 */
#include "engine/physics/RayHit.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace engine {

SceneObject* RayHit::GetSceneObject() const { return collider ? &collider->GetSceneObject() : nullptr; }

Transform* RayHit::GetTransform() const { return collider ? &collider->GetTransform() : nullptr; }

}  // namespace engine
