/*
 * Draws a ParticleEffect from its progress alone, keeping no state between frames. One progress
 * value drives the spread, the rise and the fade of a ground ripple and a ring of droplets.
 */
#include "view/SplashView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Easing.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleEffect.h"
#include "view/WorldProjection.h"

namespace Veltrasko {

void SplashView::Draw(engine::DrawList& list) {
    const engine::ParticleEffect* burst = GetComponent<engine::ParticleEffect>();
    const engine::Camera* camera = engine::Camera::Main();
    if (!burst || !camera || !burst->IsPlaying()) return;
    // The clamp keeps fade and rise from going negative.
    const float progress = std::clamp(burst->Progress(), 0.0f, 1.0f);
    const float fade = 1.0f - progress;
    const glm::vec3 center = GetTransform().Position();
    const auto middle = WorldProjection::Project(*camera, center);
    if (!middle) return;
    const float depth = WorldProjection::OverlayDepth(middle->distance);
    // The ease moves fast at first and then slows: halfway through, OutQuad gives 0.75, so a
    // spread of 0.9 reaches 0.675.
    const float reach = burst->spread * engine::Evaluate(engine::Ease::OutQuad, progress);

    // A ripple on the ground under the droplets.
    engine::Color ripple = burst->color;
    ripple.a *= 0.55f * fade;
    std::vector<glm::vec2> ring = WorldProjection::GroundEllipse(center, std::max(0.05f, reach * 0.9f), 28);
    if (!ring.empty()) {
        // The first point is repeated because a polyline does not close itself.
        ring.push_back(ring.front());
        list.Polyline(std::move(ring), std::max(1.0f, 0.08f * middle->pixelsPerUnit * fade), ripple, depth);
    }

    const int count = std::max(0, burst->count);
    // A parabola that is zero at both ends and equals height at half progress; a height of 0.9
    // gives 0.675 at progress 0.25.
    const float rise = height * 4.0f * progress * (1.0f - progress);
    for (int i = 0; i < count; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(std::max(1, count));
        // Every other droplet flies a little lower and shorter, so the ring looks less regular.
        const float jitter = (i % 2 == 0) ? 1.0f : 0.78f;
        const glm::vec3 world =
            center + glm::vec3(std::cos(angle) * reach * jitter, rise * jitter, std::sin(angle) * reach * jitter);
        const auto droplet = WorldProjection::Project(*camera, world);
        if (!droplet) continue;
        engine::Color tint = burst->color;
        tint.a *= fade;
        // Droplets shrink to half size as they fade, so a dropletSize of 0.16 goes from a radius
        // of 0.08 to 0.04 world units.
        const float radius = 0.5f * dropletSize * (0.5f + 0.5f * fade) * droplet->pixelsPerUnit;
        list.Circle(droplet->screen, std::max(0.5f, radius), tint, depth);
    }
}

}  // namespace Veltrasko
