#pragma once

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/core/UiTransform.h"

namespace engine {

// ---- How property tweens read and write their object -------------------------

// A whole value through a getter and setter pair of the object.
template <class S, class V, V (S::*Getter)() const, void (S::*Setter)(const V&)>
struct MemberAccess {
    using Subject = S;
    using Value = V;
    static V Read(const S& subject) { return (subject.*Getter)(); }
    static void Write(S& subject, const V& value) { (subject.*Setter)(value); }
};

// One component of a vector value; the other components are left as they are
// at each write, so that other tweens may move them meanwhile.
template <class Whole, int Axis>
struct AxisAccess {
    using Subject = typename Whole::Subject;
    using Value = float;
    static float Read(const Subject& subject) { return Whole::Read(subject)[Axis]; }
    static void Write(Subject& subject, float value) {
        auto whole = Whole::Read(subject);
        whole[Axis] = value;
        Whole::Write(subject, whole);
    }
};

// ---- The properties ----------------------------------------------------------
using PositionAccess = MemberAccess<Transform, glm::vec3, &Transform::Position, &Transform::SetPosition>;
using LocalPositionAccess = MemberAccess<Transform, glm::vec3, &Transform::LocalPosition, &Transform::SetLocalPosition>;
using LocalScaleAccess = MemberAccess<Transform, glm::vec3, &Transform::LocalScale, &Transform::SetLocalScale>;
using AnchoredPositionAccess =
    MemberAccess<UiTransform, glm::vec2, &UiTransform::AnchoredPosition, &UiTransform::SetAnchoredPosition>;
using SizeDeltaAccess = MemberAccess<UiTransform, glm::vec2, &UiTransform::SizeDelta, &UiTransform::SetSizeDelta>;

}  // namespace engine
