#include "view/PopBurst.h"

#include <algorithm>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Easing.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleEffect.h"
#include "view/SplashView.h"
#include "view/WorldProjection.h"

namespace Veltrasko {

namespace {

constexpr float kStartRadius = 0.35f;  // world units: about the figure's body

engine::Color Lighter(const engine::Color& color, float toWhite, float alpha) {
    return {color.r + (1.0f - color.r) * toWhite, color.g + (1.0f - color.g) * toWhite,
            color.b + (1.0f - color.b) * toWhite, alpha};
}

}  // namespace

engine::SceneObject* PopBurst::Spawn(const glm::vec3& position, const engine::Color& color, engine::Transform* parent) {
    engine::SceneObject* object = engine::SceneObject::Create("PopBurst", parent);
    object->GetTransform().SetPosition(position);
    auto& burst = object->AddComponent<engine::ParticleEffect>();
    burst.duration = kDuration;
    burst.count = 16;
    burst.spread = 1.5f;
    burst.color = color;
    burst.Play();
    auto& look = object->AddComponent<SplashView>();
    look.dropletSize = 0.34f;
    look.height = 1.9f;
    object->AddComponent<PopBurst>().color = color;
    return object;
}

float PopBurst::PuffRadius(float seconds) {
    if (seconds < 0.0f || seconds >= kSwellSeconds) return 0.0f;
    const float swell = engine::Evaluate(engine::Ease::OutQuad, seconds / kSwellSeconds);
    return kStartRadius + (kPuffRadius - kStartRadius) * swell;
}

void PopBurst::OnUpdate() {
    const auto* burst = GetComponent<engine::ParticleEffect>();
    if (!burst || !burst->IsPlaying()) engine::Destroy(&GetSceneObject());
}

void PopBurst::Draw(engine::DrawList& list) {
    const auto* burst = GetComponent<engine::ParticleEffect>();
    const engine::Camera* camera = engine::Camera::Main();
    if (!burst || !camera || !burst->IsPlaying()) return;
    const float seconds = burst->Progress() * burst->duration;
    const float radius = PuffRadius(seconds);
    if (radius <= 0.0f) return;
    const glm::vec3 middle = GetTransform().Position() + glm::vec3(0.0f, kPuffHeight, 0.0f);
    const auto center = WorldProjection::Project(*camera, middle);
    if (!center) return;
    const float swell = seconds / kSwellSeconds;
    const float depth = WorldProjection::OverlayDepth(center->distance);
    const float pixels = radius * center->pixelsPerUnit;
    // A solid puff that thins to a bright ring as it bursts.
    list.Circle(center->screen, pixels, Lighter(color, 0.15f, 0.85f * (1.0f - swell)), depth);
    list.Circle(center->screen, pixels, Lighter(color, 0.6f, 1.0f - 0.5f * swell), depth,
                std::max(2.0f, 0.12f * center->pixelsPerUnit * (1.0f - 0.6f * swell)));
}

}  // namespace Veltrasko
