#include "view/PopBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/render/ParticleSystem.h"
#include "view/SplashView.h"

namespace Veltrasko {

engine::GameObject* PopBurst::Spawn(const glm::vec3& position, const engine::Color& color) {
    engine::GameObject* object = engine::GameObject::Create("PopBurst");
    object->GetTransform().SetPosition(position);
    auto& burst = object->AddComponent<engine::ParticleSystem>();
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

void PopBurst::Update() {
    const auto* burst = GetComponent<engine::ParticleSystem>();
    if (!burst || !burst->IsPlaying()) engine::Destroy(&GetGameObject());
}

}  // namespace Veltrasko
