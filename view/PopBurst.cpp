#include "view/PopBurst.h"

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEffect.h"
#include "view/SplashView.h"

namespace Veltrasko {

engine::SceneObject* PopBurst::Spawn(const glm::vec3& position, const engine::Color& color) {
    engine::SceneObject* object = engine::SceneObject::Create("PopBurst");
    object->GetTransform().SetPosition(position);
    auto& burst = object->AddComponent<engine::ParticleEffect>();
    burst.duration = 0.6f;
    burst.count = 12;
    burst.spread = 0.9f;
    burst.color = color;
    burst.Play();
    auto& look = object->AddComponent<SplashView>();
    look.dropletSize = 0.22f;
    look.height = 1.4f;
    object->AddComponent<PopBurst>();
    return object;
}

void PopBurst::OnUpdate() {
    const auto* burst = GetComponent<engine::ParticleEffect>();
    if (!burst || !burst->IsPlaying()) engine::Destroy(&GetSceneObject());
}

}  // namespace Veltrasko
