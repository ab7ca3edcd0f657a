#include "framework/animation/UIAnimationManager.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/UiTransform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace Veltrasko {

// ---- Pulse ------------------------------------------------------------------------

engine::TweenPtr UIAnimationManager::AnimationScale(engine::Transform& target, float scaleOffset, float duration,
                                                    engine::Ease ease) {
    ForgetFinishedPulses();
    auto running =
        std::find_if(pulses.begin(), pulses.end(), [&](const Pulse& pulse) { return pulse.target.Get() == &target; });
    glm::vec3 resting = target.LocalScale();
    if (running != pulses.end()) {
        // Quick taps must not leave the button at whatever size the killed pulse reached.
        resting = running->restingScale;
        running->tween->Kill();
        pulses.erase(running);
        target.SetLocalScale(resting);
    }

    const float half = duration / 2.0f;
    engine::SequencePtr sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::Tweens::Scale(target, resting * scaleOffset, half)->SetEase(ease));
    sequence->Append(engine::Tweens::Scale(target, resting, half)->SetEase(ease));
    sequence->SetTarget(&target);
    engine::Handle<UIAnimationManager> self(this);
    engine::Tween* raw = sequence.get();
    sequence->OnComplete([self, raw] {
        if (UIAnimationManager* manager = self.Get()) {
            std::erase_if(manager->pulses, [raw](const Pulse& pulse) { return pulse.tween.get() == raw; });
        }
    });
    pulses.push_back({&target, resting, sequence});
    return sequence;
}

int UIAnimationManager::ActivePulses() const {
    return static_cast<int>(std::count_if(pulses.begin(), pulses.end(),
                                          [](const Pulse& pulse) { return pulse.target && pulse.tween->IsActive(); }));
}

void UIAnimationManager::ForgetFinishedPulses() {
    std::erase_if(pulses, [](const Pulse& pulse) { return !pulse.target || !pulse.tween->IsActive(); });
}

// ---- Moves --------------------------------------------------------------------------

engine::TweenPtr UIAnimationManager::AnimationMoveY(engine::Transform& target, float endValue, float duration,
                                                    engine::Ease ease) {
    return engine::Tweens::LocalMoveY(target, endValue, duration)->SetEase(ease);
}

engine::TweenPtr UIAnimationManager::AnimationRectMoveY(engine::UiTransform& target, float endValue, float duration,
                                                        engine::Ease ease) {
    return engine::Tweens::AnchoredPositionY(target, endValue, duration)->SetEase(ease);
}

}  // namespace Veltrasko
