#pragma once

#include <glm/glm.hpp>

#include "engine/tween/TweenTypes.h"
#include "engine/ui/Button.h"

namespace Veltrasko {

// A button that can pulse without end to draw the eye (Highlight); disabled, it stops and takes
// its scale back.
class ResetButton : public engine::Button {
public:
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseHalf = 1.0f;

    engine::SequencePtr mySequence;
    glm::vec3 initialScale{1.0f};

    // Up to 1.2 × the scale at start over a second and back over a second, looping.
    void Highlight();

    void OnStart() override;
    void OnDisable() override;
};

}  // namespace Veltrasko
