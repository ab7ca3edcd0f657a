#pragma once

#include <glm/glm.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Hops a transform to an end point: x and z go straight there while y
// follows the straight line plus `jumps` hops, each rising `power` above the
// line at its middle (up with OutQuad, down with InQuad). The tween's ease
// bends the overall progress.
class JumpTween final : public Tween {
public:
    JumpTween(Transform& subject, const glm::vec3& end, float power, int jumps, float duration, bool local);

    // How far above the straight line the hops are at overall progress p (clamped to 0..1).
    static float HopHeight(float p, float power, int jumps);

protected:
    void Startup() override;
    void Apply(float eased, int cycle) override;

private:
    Transform* subject;
    glm::vec3 endValue;
    float power;
    int jumps;
    bool local;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
};

}  // namespace engine
