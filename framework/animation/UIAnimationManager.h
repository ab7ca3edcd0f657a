#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/math/Easing.h"
#include "engine/tween/TweenTypes.h"
#include "framework/SingletonComponent.h"

namespace engine {
class UiTransform;
class Transform;
}  // namespace engine

namespace Veltrasko {

// Small tweened gestures shared by the menus: a button's pulse and vertical slides.
class UIAnimationManager final : public SingletonComponent<UIAnimationManager> {
public:
    // ---- Pulse -------------------------------------------------------------
    // Local scale to resting × scaleOffset over duration / 2, then back to resting over the other
    // half, both with `ease`. The resting scale is the current one, except while a pulse of this
    // target still runs: that one is killed and the new pulse starts from its resting scale.
    engine::TweenPtr AnimationScale(engine::Transform& target, float scaleOffset, float duration, engine::Ease ease);
    // Targets whose pulse is still running (destroyed targets and ended pulses not counted).
    int ActivePulses() const;

    // ---- Moves -------------------------------------------------------------
    // Local y to endValue.
    engine::TweenPtr AnimationMoveY(engine::Transform& target, float endValue, float duration, engine::Ease ease);
    // Anchored y to endValue.
    engine::TweenPtr AnimationRectMoveY(engine::UiTransform& target, float endValue, float duration, engine::Ease ease);

private:
    struct Pulse {
        engine::Handle<engine::Transform> target;
        glm::vec3 restingScale{1.0f};
        engine::TweenPtr tween;
    };

    // Drops the pulses whose target is gone or whose tween ended.
    void ForgetFinishedPulses();

    std::vector<Pulse> pulses;
};

}  // namespace Veltrasko
