#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Turns a transform, in world or local space, by one of the RotateModes or
// the shortest way to a given quaternion.
class RotateTween final : public Tween {
public:
    // Towards Euler angles (degrees), or by them for the AxisAdd modes.
    RotateTween(Transform& subject, const glm::vec3& eulerEnd, float duration, RotationPath mode, bool local);
    // The shortest way to the rotation; relative means on top of the start rotation.
    RotateTween(Transform& subject, const glm::quat& end, float duration, bool local);

protected:
    void Startup() override;
    void Apply(float eased, int cycle) override;

private:
    glm::quat Read() const;
    void Write(const glm::quat& rotation);

    Transform* subject;
    RotationPath mode;
    bool local;
    bool byQuaternion;
    glm::vec3 eulerEnd{0.0f};
    glm::quat quaternionEnd{1.0f, 0.0f, 0.0f, 0.0f};

    glm::quat from{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat to{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 turnAxis{0.0f, 1.0f, 0.0f};  // of the turn from `from` to `to`, for Incremental loops
    float turnAngle = 0.0f;                 // radians
    glm::vec3 fromEuler{0.0f};
    glm::vec3 changeEuler{0.0f};
};

}  // namespace engine
