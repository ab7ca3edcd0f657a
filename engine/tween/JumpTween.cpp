/*
 * Moves a transform along a straight line and adds a hop height to y. Startup fixes both ends of
 * the line, then each Apply computes the whole position from them, so no error builds up between
 * frames.
 */
#include "engine/tween/JumpTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Easing.h"

namespace engine {

JumpTween::JumpTween(Transform& subject, const glm::vec3& end, float power, int jumps, float duration, bool local)
    : Tween(duration), subject(&subject), endValue(end), power(power), jumps(std::max(0, jumps)), local(local) {
    // Tests the parameter, as the member of the same name is already clamped to 0.
    if (jumps < 0) Log::Warning("[Tween] A jump was given a negative number of hops; it goes straight.");
    Guard(subject);
    AssignTarget(&subject);
}

float JumpTween::HopHeight(float p, float power, int jumps) {
    if (jumps <= 0) return 0.0f;
    // With 2 jumps and power 3, p = 0.125 gives phase 0.25 and height 2.25; p = 0.25 gives phase
    // 0.5, the peak of 3. At p = 1 the phase wraps to 0, so the last hop lands on the line.
    const float along = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(jumps);
    const float phase = along - std::floor(along);  // 0..1 within the current hop
    if (phase < 0.5f) return power * Evaluate(Ease::OutQuad, phase * 2.0f);
    return power * (1.0f - Evaluate(Ease::InQuad, phase * 2.0f - 1.0f));
}

void JumpTween::Startup() {
    from = local ? subject->LocalPosition() : subject->Position();
    to = IsRelative() ? from + endValue : endValue;
}

void JumpTween::Apply(float eased, int cycle) {
    const glm::vec3 change = to - from;
    // Using the end itself at 1 avoids a rounding error in the final position.
    glm::vec3 point = eased == 1.0f ? to : from + change * eased;
    point.y += HopHeight(eased, power, jumps);
    // Each later cycle is shifted by the full distance, so cycle 1 starts where cycle 0 ended.
    if (cycle != 0) point += change * static_cast<float>(cycle);
    if (local) {
        subject->SetLocalPosition(point);
    } else {
        subject->SetPosition(point);
    }
}

}  // namespace engine
