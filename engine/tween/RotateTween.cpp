#include "engine/tween/RotateTween.h"

#include "engine/core/EulerAngles.h"
#include "engine/core/Transform.h"

namespace engine {

ShortestTurn ShortestTurn::Between(const glm::quat& from, const glm::quat& end) {
    ShortestTurn turn;
    turn.from = from;
    turn.to = end;
    // q and -q are the same rotation; the one nearer the start is the short way.
    if (glm::dot(from, turn.to) < 0.0f) turn.to = -turn.to;
    const glm::quat change = glm::normalize(turn.to * glm::inverse(from));
    turn.angle = glm::angle(change);
    turn.axis = turn.angle > 1e-6f ? glm::axis(change) : glm::vec3(0.0f, 1.0f, 0.0f);
    return turn;
}

glm::quat ShortestTurn::At(float eased, int cycle) const {
    glm::quat rotation = eased == 1.0f ? to : glm::slerp(from, to, eased);
    if (cycle != 0) rotation = glm::angleAxis(angle * static_cast<float>(cycle), axis) * rotation;
    return rotation;
}

RotateTween::RotateTween(Transform& subject, const glm::vec3& eulerEnd, float duration, RotationPath mode, bool local)
    : Tween(duration), subject(&subject), mode(mode), local(local), byQuaternion(false), eulerEnd(eulerEnd) {
    Guard(subject);
    AssignTarget(&subject);
}

RotateTween::RotateTween(Transform& subject, const glm::quat& end, float duration, bool local)
    : Tween(duration),
      subject(&subject),
      mode(RotationPath::Shortest),
      local(local),
      byQuaternion(true),
      quaternionEnd(glm::normalize(end)) {
    Guard(subject);
    AssignTarget(&subject);
}

glm::quat RotateTween::Read() const { return local ? subject->LocalRotation() : subject->Rotation(); }

void RotateTween::Write(const glm::quat& rotation) {
    if (local) {
        subject->SetLocalRotation(rotation);
    } else {
        subject->SetRotation(rotation);
    }
}

void RotateTween::Startup() {
    from = Read();
    fromEuler = EulerFromQuat(from);
    switch (mode) {
        case RotationPath::Shortest: {
            const glm::quat end = byQuaternion ? (IsRelative() ? from * quaternionEnd : quaternionEnd)
                                               : QuatFromEuler(IsRelative() ? fromEuler + eulerEnd : eulerEnd);
            turn = ShortestTurn::Between(from, end);
            break;
        }
        case RotationPath::EveryDegree: changeEuler = IsRelative() ? eulerEnd : eulerEnd - fromEuler; break;
        case RotationPath::AddAboutParentAxes:
        case RotationPath::AddAboutOwnAxes: changeEuler = eulerEnd; break;
    }
}

void RotateTween::Apply(float eased, int cycle) {
    const auto cycles = static_cast<float>(cycle);
    switch (mode) {
        case RotationPath::Shortest: Write(turn.At(eased, cycle)); break;
        case RotationPath::EveryDegree: Write(QuatFromEuler(fromEuler + changeEuler * (eased + cycles))); break;
        case RotationPath::AddAboutParentAxes: Write(QuatFromEuler(changeEuler * (eased + cycles)) * from); break;
        case RotationPath::AddAboutOwnAxes: Write(from * QuatFromEuler(changeEuler * (eased + cycles))); break;
    }
}

}  // namespace engine
