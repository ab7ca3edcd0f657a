#include "app/IdleFrameRate.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiParticleEffect.h"
#include "framework/animation/UIAnimation.h"
#include "puzzle/LevelSnapshot.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/tutorial/TutorialListener.h"
#include "view/PopBurst.h"

IdleFrameRate::IdleFrameRate(engine::Engine& engine) : engine(engine), lastInput(engine.GetTime().unscaledTime) {}

void IdleFrameRate::NoteInput() { lastInput = engine.GetTime().unscaledTime; }

int IdleFrameRate::Rate() const {
    if (engine.GetTime().unscaledTime - lastInput < kQuietSeconds) return kFullRate;
    if (SomethingMoves(engine)) return kFullRate;
    return engine.Tweens().PlayingTagged(Veltrasko::TutorialListener::kHandTweenTag) > 0 ? kGuideRate : kCalmRate;
}

bool IdleFrameRate::SomethingMoves(engine::Engine& engine) {
    const engine::TweenManager& tweens = engine.Tweens();
    if (tweens.TotalPlaying() > tweens.PlayingTagged(Veltrasko::TutorialListener::kHandTweenTag)) return true;
    // A loading screen fills its bar frame by frame.
    if (engine.Scenes().IsLoading()) return true;
    for (const auto& object : engine.Objects()) {
        if (!object->ActiveInHierarchy() || !object->IsAlive()) continue;
        for (const auto& component : object->Components()) {
            if (!component->IsEnabled()) continue;
            const engine::Component* piece = component.get();
            if (const auto* animation = dynamic_cast<const Veltrasko::UIAnimation*>(piece)) {
                if (animation->IsPlaying()) return true;
            } else if (const auto* queue = dynamic_cast<const Veltrasko::LevelController*>(piece)) {
                if (Veltrasko::LevelSnapshot::Busy(*queue)) return true;
            } else if (const auto* effect = dynamic_cast<const engine::ParticleEffect*>(piece)) {
                if (effect->IsPlaying()) return true;
            } else if (const auto* uiEffect = dynamic_cast<const engine::UiParticleEffect*>(piece)) {
                if (uiEffect->IsPlaying()) return true;
            } else if (const auto* list = dynamic_cast<const engine::ScrollView*>(piece)) {
                if (list->Velocity() != glm::vec2(0.0f)) return true;
            } else if (dynamic_cast<const Veltrasko::PopBurst*>(piece)) {
                return true;
            }
        }
    }
    return false;
}
