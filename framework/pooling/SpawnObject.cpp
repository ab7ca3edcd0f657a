#include "framework/pooling/SpawnObject.h"

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/animation/UIAnimation.h"
#include "framework/pooling/ObjectPool.h"

namespace Veltrasko {

engine::UiTransform* SpawnObject::ParentRectT() const {
    return dynamic_cast<engine::UiTransform*>(GetTransform().Parent());
}

void SpawnObject::Die() { ObjectPool::ReturnObjectToPool(GetSceneObject()); }

void SpawnObject::FadeIn(float duration) {
    // Set at once so the object, which an Opacity pool hands out at alpha 1, does not depend on
    // the fade's first step to become transparent.
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->alpha = 0.0f;
    UIAnimation* fade = UIAnimation::Alpha(GetSceneObject(), 0.0f, 1.0f, duration);
    fade->style = UIAnimation::Style::Linear;
    fade->Play();
}

void SpawnObject::FadeOut(float duration) {
    UIAnimation* fade = UIAnimation::Alpha(GetSceneObject(), 1.0f, 0.0f, duration);
    fade->style = UIAnimation::Style::Linear;
    engine::Handle<SpawnObject> self(this);
    fadedOut = fade->OnAnimationFinished.AddListener([self](engine::SceneObject*) {
        if (SpawnObject* spawned = self.Get()) spawned->Die();
    });
    fade->Play();
}

}  // namespace Veltrasko
