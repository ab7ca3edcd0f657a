#pragma once

namespace engine {

// Ray casts and overlaps against the colliders of the scene.
class PhysicsWorld {};

}  // namespace engine
