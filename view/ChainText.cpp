#include "view/ChainText.h"

#include <algorithm>
#include <array>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Easing.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleEffect.h"
#include "view/WorldProjection.h"

namespace Veltrasko {

namespace {

constexpr float kDepth = 998.0f;      // over the figures and the bursts, under the HUD's canvases
constexpr float kLift = 1.6f;         // world units above the run where the text starts
constexpr float kRise = 1.2f;         // world units it rises over its life
constexpr float kPopSeconds = 0.18f;  // the pop-in from large to its size
constexpr float kFadeFrom = 0.6f;     // of its life, when it starts to fade
constexpr float kGrowthPerStep = 0.18f;
constexpr int kLargestStep = 6;  // longer chains keep the size of this one

engine::Color Shade(const engine::Color& color, float factor, float alpha) {
    return {color.r * factor, color.g * factor, color.b * factor, alpha};
}

}  // namespace

std::string ChainText::TextOf(int step) { return "x" + std::to_string(step); }

engine::SceneObject* ChainText::Spawn(const glm::vec3& at, int step, const engine::Color& color,
                                      engine::Transform* parent) {
    engine::SceneObject* object = engine::SceneObject::Create("ChainText", parent);
    object->GetTransform().SetPosition(at);
    auto& timer = object->AddComponent<engine::ParticleEffect>();
    timer.duration = kLifetime;
    timer.count = 0;
    timer.Play();
    auto& chain = object->AddComponent<ChainText>();
    chain.step = step;
    chain.color = color;
    chain.text = TextOf(step);
    return object;
}

float ChainText::Age() const {
    const auto* timer = GetComponent<engine::ParticleEffect>();
    return timer ? timer->Progress() * kLifetime : kLifetime;
}

glm::vec4 ChainText::ScreenRect() const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera || !engine::World::HasCurrent()) return glm::vec4(0.0f);
    const engine::World& world = engine::World::Current();
    const float age = Age();
    const float progress = std::clamp(age / kLifetime, 0.0f, 1.0f);
    const glm::vec3 anchor = GetTransform().Position() +
                             glm::vec3(0.0f, kLift + kRise * engine::Evaluate(engine::Ease::OutQuad, progress), 0.0f);
    const auto projected = WorldProjection::Project(*camera, anchor);
    if (!projected) return glm::vec4(0.0f);
    const glm::vec2 screen(static_cast<float>(world.ScreenWidth()), static_cast<float>(world.ScreenHeight()));
    const float growth = 1.0f + kGrowthPerStep * static_cast<float>(std::clamp(step, 2, kLargestStep) - 2);
    const float popIn =
        age < kPopSeconds ? 1.6f - 0.6f * engine::Evaluate(engine::Ease::OutBack, age / kPopSeconds) : 1.0f;
    const float fontSize = kBaseFontSize * screen.y * growth * popIn;
    const float width = std::min(screen.x, fontSize * (0.62f * static_cast<float>(text.size()) + 0.4f));
    const float height = std::min(screen.y, fontSize * 1.25f);
    // Centred over the run, then pushed in from any edge it would cross.
    const float x = std::clamp(projected->screen.x - 0.5f * width, 0.0f, screen.x - width);
    const float y = std::clamp(projected->screen.y - 0.5f * height, 0.0f, screen.y - height);
    return {x, y, width, height};
}

void ChainText::OnUpdate() {
    const auto* timer = GetComponent<engine::ParticleEffect>();
    if (!timer || !timer->IsPlaying()) engine::Destroy(&GetSceneObject());
}

void ChainText::Draw(engine::DrawList& list) {
    const glm::vec4 rect = ScreenRect();
    if (rect.z <= 0.0f || rect.w <= 0.0f) return;
    const float progress = std::clamp(Age() / kLifetime, 0.0f, 1.0f);
    const float alpha = progress < kFadeFrom ? 1.0f : 1.0f - (progress - kFadeFrom) / (1.0f - kFadeFrom);
    const float fontSize = rect.w / 1.25f;
    const float outline = std::max(2.0f, fontSize * 0.07f);
    const engine::Color edge = Shade(color, 0.55f, alpha);
    // An outline of offset copies in the run's colour, dark enough to read over sky and ground.
    static constexpr std::array<glm::vec2, 8> kAround{
        {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}}};
    for (const glm::vec2& offset : kAround) {
        const glm::vec4 moved{rect.x + offset.x * outline, rect.y + offset.y * outline, rect.z, rect.w};
        list.Text(text, moved, fontSize, edge, kDepth, engine::TextAlign::Center, engine::TextVAlign::Middle, true);
    }
    engine::Color fill = engine::Color::White();
    fill.a = alpha;
    list.Text(text, rect, fontSize, fill, kDepth, engine::TextAlign::Center, engine::TextVAlign::Middle, true);
}

}  // namespace Veltrasko
