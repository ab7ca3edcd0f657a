#include "view/StickmanPose.h"

#include <algorithm>
#include <cmath>

namespace Veltrasko {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kHipHeight = 0.92f;
constexpr float kNeckHeight = 1.42f;
constexpr float kHeadRadius = 0.25f;
constexpr float kUpperArm = 0.32f;
constexpr float kForearm = 0.30f;
constexpr float kThigh = 0.45f;
constexpr float kShin = 0.45f;
constexpr float kShoulderDrop = 0.06f;
constexpr float kHipHalfWidth = 0.09f;
constexpr float kShoulderHalfWidth = 0.12f;

// Angles of one limb, degrees. `swing` turns it forward from hanging straight down,
// `spread` out to its side, `bend` turns its lower half further (forward for an
// elbow, backward for a knee, given by the sign the caller picks).
struct LimbAngles {
    float swing = 0.0f;
    float spread = 0.0f;
    float bend = 0.0f;
};

struct PoseAngles {
    float bob = 0.0f;   // world units the body rises
    float lean = 0.0f;  // degrees the upper body tips forward at the hips
    std::array<LimbAngles, 2> arms{};
    std::array<LimbAngles, 2> legs{};
};

// The direction of a segment hanging down, swung forward by `swing` and out by
// `spread` toward `side` (-1 left, +1 right).
glm::vec3 Direction(float swing, float spread, float side) {
    const float s = glm::radians(swing);
    const float p = glm::radians(spread);
    return {side * std::sin(p), -std::cos(p) * std::cos(s), std::cos(p) * std::sin(s)};
}

// Tips a point forward about the hip by `degrees`.
glm::vec3 Lean(const glm::vec3& point, const glm::vec3& hip, float degrees) {
    const float a = glm::radians(degrees);
    const glm::vec3 d = point - hip;
    return hip + glm::vec3(d.x, d.y * std::cos(a) - d.z * std::sin(a), d.z * std::cos(a) + d.y * std::sin(a));
}

PoseAngles Angles(StickmanPose::Kind kind, float t) {
    PoseAngles pose;
    switch (kind) {
        case StickmanPose::Kind::Idle: {
            const float breath = std::sin(kTau * 0.45f * t);
            pose.bob = 0.018f * breath;
            for (int i = 0; i < 2; ++i) {
                pose.arms[i] = {4.0f * breath, 14.0f + 3.0f * breath, 12.0f};
                pose.legs[i] = {0.0f, 5.0f, 0.0f};
            }
            break;
        }
        case StickmanPose::Kind::Walk: {
            const float phase = kTau * 1.7f * t;
            for (int i = 0; i < 2; ++i) {
                const float s = std::sin(phase + (i == 0 ? 0.0f : kTau * 0.5f));
                pose.legs[i] = {30.0f * s, 4.0f, 8.0f + 30.0f * std::max(0.0f, -s)};
                pose.arms[i] = {-26.0f * s, 10.0f, 22.0f};
            }
            pose.bob = 0.03f * std::abs(std::cos(phase));
            pose.lean = 4.0f;
            break;
        }
        case StickmanPose::Kind::Run: {
            const float phase = kTau * 2.7f * t;
            for (int i = 0; i < 2; ++i) {
                const float s = std::sin(phase + (i == 0 ? 0.0f : kTau * 0.5f));
                pose.legs[i] = {48.0f * s, 4.0f, 22.0f + 60.0f * std::max(0.0f, -s)};
                pose.arms[i] = {-44.0f * s, 12.0f, 80.0f};
            }
            pose.bob = 0.06f * std::abs(std::cos(phase));
            pose.lean = 15.0f;
            break;
        }
        case StickmanPose::Kind::Jump: {
            // Tucks in over the first fifth of a second and stays tucked.
            const float tuck = std::clamp(t / 0.2f, 0.0f, 1.0f);
            for (int i = 0; i < 2; ++i) {
                pose.legs[i] = {75.0f * tuck, 8.0f, 115.0f * tuck};
                pose.arms[i] = {165.0f * tuck, 14.0f + 16.0f * tuck, 12.0f};
            }
            pose.bob = 0.25f * tuck;
            break;
        }
    }
    return pose;
}

}  // namespace

StickmanPose::Kind StickmanPose::KindOf(std::string_view state, bool jumping) {
    if (jumping) return Kind::Jump;
    if (state == "walking") return Kind::Walk;
    if (state == "running") return Kind::Run;
    return Kind::Idle;
}

StickmanJoints StickmanPose::Evaluate(Kind kind, float seconds) {
    const PoseAngles pose = Angles(kind, std::max(0.0f, seconds));
    StickmanJoints joints;
    joints.hip = {0.0f, kHipHeight + pose.bob, 0.0f};
    joints.neck = Lean({0.0f, kNeckHeight + pose.bob, 0.0f}, joints.hip, pose.lean);
    joints.head = Lean({0.0f, kNeckHeight + pose.bob + kHeadRadius * 0.95f, 0.0f}, joints.hip, pose.lean);
    joints.headRadius = kHeadRadius;
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        const LimbAngles& arm = pose.arms[i];
        joints.shoulder[i] =
            Lean({side * kShoulderHalfWidth, kNeckHeight + pose.bob - kShoulderDrop, 0.0f}, joints.hip, pose.lean);
        joints.elbow[i] = joints.shoulder[i] + kUpperArm * Direction(arm.swing + pose.lean, arm.spread, side);
        joints.hand[i] = joints.elbow[i] + kForearm * Direction(arm.swing + pose.lean + arm.bend, arm.spread, side);

        const LimbAngles& leg = pose.legs[i];
        joints.hipJoint[i] = {side * kHipHalfWidth, kHipHeight + pose.bob, 0.0f};
        joints.knee[i] = joints.hipJoint[i] + kThigh * Direction(leg.swing, leg.spread, side);
        joints.foot[i] = joints.knee[i] + kShin * Direction(leg.swing - leg.bend, leg.spread, side);
    }
    return joints;
}

}  // namespace Veltrasko
