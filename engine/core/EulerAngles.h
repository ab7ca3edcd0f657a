#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Euler angles in degrees, applied Z first, then X, then Y (so yaw is last),
// which is how level designers think of a figure's heading and tilt.
glm::quat QuatFromEuler(const glm::vec3& degrees);
// The same angles back, each in [0, 360).
glm::vec3 EulerFromQuat(const glm::quat& rotation);
// An angle brought into [0, 360).
float WrapDegrees(float degrees);

}  // namespace engine
