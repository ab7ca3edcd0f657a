#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// The shortest turn from one rotation to another, as a rotation tween makes it in
// RotationPath::Shortest and a walk (WalkTween) makes it while it moves.
struct ShortestTurn {
    glm::quat from{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat to{1.0f, 0.0f, 0.0f, 0.0f};  // `end` or -`end`, whichever is nearer `from`
    glm::vec3 axis{0.0f, 1.0f, 0.0f};      // of the turn, for Incremental loops
    float angle = 0.0f;                    // radians

    static ShortestTurn Between(const glm::quat& from, const glm::quat& end);
    // Exactly `to` at 1; `cycle` whole turns added before.
    glm::quat At(float eased, int cycle) const;
};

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
    ShortestTurn turn;  // RotationPath::Shortest
    glm::vec3 fromEuler{0.0f};
    glm::vec3 changeEuler{0.0f};
};

}  // namespace engine
