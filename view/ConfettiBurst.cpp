#include "view/ConfettiBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleEffect.h"
#include "view/WorldProjection.h"

namespace Veltrasko {

namespace {

constexpr float kGravity = 9.0f;      // world units per second squared
constexpr float kPieceLength = 0.5f;  // world units
constexpr float kPieceWidth = 0.28f;
constexpr float kFadeFrom = 0.7f;  // of the burst, when the pieces start to fade

// The same spread on every burst: a fixed scatter of each piece's number into 0..1.
float Scatter(int index, int salt) {
    const float value = std::sin(static_cast<float>(index * 12.9898 + salt * 78.233)) * 43758.5453f;
    return value - std::floor(value);
}

}  // namespace

engine::SceneObject* ConfettiBurst::Spawn(const glm::vec3& at, std::vector<engine::Color> colors,
                                          engine::Transform* parent) {
    engine::SceneObject* object = engine::SceneObject::Create("ConfettiBurst", parent);
    object->GetTransform().SetPosition(at);
    auto& timer = object->AddComponent<engine::ParticleEffect>();
    timer.duration = kDuration;
    timer.count = kPieces;
    timer.spread = 3.0f;
    timer.color = colors.empty() ? engine::Color::White() : colors.front();
    timer.Play();
    object->AddComponent<ConfettiBurst>().colors = std::move(colors);
    return object;
}

glm::vec3 ConfettiBurst::PiecePosition(int index, float seconds) const {
    const float angle = 6.2831853f * Scatter(index, 1);
    const float outwards = 3.0f + 7.0f * Scatter(index, 2);
    const float upwards = 6.0f + 5.0f * Scatter(index, 3);
    // Paper slows in the air: the sideways speed falls away, the fall is a little softened.
    const float drift = outwards * (1.0f - std::exp(-2.0f * seconds)) / 2.0f;
    const float height = upwards * seconds - 0.5f * kGravity * seconds * seconds;
    return GetTransform().Position() + glm::vec3(std::cos(angle) * drift, 0.8f + height, std::sin(angle) * drift);
}

const engine::Color& ConfettiBurst::PieceColor(int index) const {
    static const engine::Color kWhite = engine::Color::White();
    if (colors.empty()) return kWhite;
    return colors[static_cast<size_t>(index) % colors.size()];
}

void ConfettiBurst::OnUpdate() {
    const auto* timer = GetComponent<engine::ParticleEffect>();
    if (!timer || !timer->IsPlaying()) engine::Destroy(&GetSceneObject());
}

void ConfettiBurst::Draw(engine::DrawList& list) {
    const auto* timer = GetComponent<engine::ParticleEffect>();
    const engine::Camera* camera = engine::Camera::Main();
    if (!timer || !camera || !timer->IsPlaying()) return;
    const float progress = timer->Progress();
    const float seconds = progress * kDuration;
    const float alpha = progress < kFadeFrom ? 1.0f : 1.0f - (progress - kFadeFrom) / (1.0f - kFadeFrom);
    const FrameProjection view(*camera);
    for (int i = 0; i < kPieces; ++i) {
        const auto piece = view.Project(PiecePosition(i, seconds));
        if (!piece) continue;
        // Each bit tumbles: it turns in the picture and its width flickers as it flips.
        const float turn = 6.2831853f * (Scatter(i, 4) + seconds * (1.5f + 2.0f * Scatter(i, 5)));
        const float flip = std::abs(std::cos(seconds * (6.0f + 6.0f * Scatter(i, 6))));
        const glm::vec2 along =
            glm::vec2(std::cos(turn), std::sin(turn)) * (0.5f * kPieceLength * piece->pixelsPerUnit);
        const glm::vec2 across = glm::vec2(-std::sin(turn), std::cos(turn)) *
                                 std::max(0.75f, 0.5f * kPieceWidth * piece->pixelsPerUnit * (0.3f + 0.7f * flip));
        engine::Color tint = PieceColor(i);
        tint.a *= alpha;
        const glm::vec2& c = piece->screen;
        list.Polygon({c - along - across, c + along - across, c + along + across, c - along + across}, tint,
                     WorldProjection::OverlayDepth(piece->distance));
    }
}

}  // namespace Veltrasko
