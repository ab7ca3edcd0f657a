#pragma once

#include <array>
#include <string_view>

#include <glm/glm.hpp>

namespace Veltrasko {

// The joints of a stick figure in its own space, world units: x to its right, y up,
// z the way it faces, feet on y = 0. Index 0 of the limb arrays is the left side.
struct StickmanJoints {
    glm::vec3 hip{0.0f};
    glm::vec3 neck{0.0f};
    glm::vec3 head{0.0f};
    float headRadius = 0.0f;
    std::array<glm::vec3, 2> shoulder{};
    std::array<glm::vec3, 2> elbow{};
    std::array<glm::vec3, 2> hand{};
    std::array<glm::vec3, 2> hipJoint{};
    std::array<glm::vec3, 2> knee{};
    std::array<glm::vec3, 2> foot{};
};

// How a stickman stands at a moment of one of its animation states.
class StickmanPose {
public:
    enum class Kind { Idle, Walk, Run, Jump };

    // ---- Choosing ---------------------------------------------------------------
    // "walking" walks, "running" runs, the "jumping" flag jumps over any state,
    // anything else ("idle", no state yet) stands.
    static Kind KindOf(std::string_view state, bool jumping);

    // ---- Posing -----------------------------------------------------------------
    // The joints `seconds` into the pose; walking and running swing in a loop.
    static StickmanJoints Evaluate(Kind kind, float seconds);

    // ---- Bounds -----------------------------------------------------------------
    // Every joint of every pose, at any moment, lies within ReachRadius() world units of
    // ReachCenter() (figure space), so a sphere there bounds the figure however it moves.
    static glm::vec3 ReachCenter() { return {0.0f, 1.1f, 0.0f}; }
    static float ReachRadius() { return 1.15f; }
};

}  // namespace Veltrasko
