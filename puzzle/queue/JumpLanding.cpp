#include "puzzle/queue/JumpLanding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/tween/JumpTween.h"

namespace Veltrasko {

namespace {

constexpr int kSamples = 24;  // points along the hop that are looked at
// Tried in order: the full length first, then shorter, each straight back and then turned to
// either side by more and more (degrees).
constexpr std::array<float, 4> kLengths{1.0f, 0.8f, 0.6f, 0.4f};
constexpr std::array<float, 9> kTurns{0.0f, 30.0f, -30.0f, 60.0f, -60.0f, 90.0f, -90.0f, 120.0f, -120.0f};

// How far, in pixels, a world point lies outside the screen; 0 inside it, huge behind the camera.
float Outside(const engine::Camera::ScreenProjector& projector, const glm::vec3& world) {
    const glm::vec3 screen = projector.WorldToScreen(world);
    if (screen.z <= 0.0f) return 1e9f;
    const float x = std::max({0.0f, -screen.x, screen.x - projector.screenSize.x});
    const float y = std::max({0.0f, -screen.y, screen.y - projector.screenSize.y});
    return std::max(x, y);
}

glm::vec3 Turned(const glm::vec3& direction, float degrees) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {direction.x * c + direction.z * s, direction.y, -direction.x * s + direction.z * c};
}

}  // namespace

float JumpLanding::FarthestOutside(const engine::Camera& camera, const glm::vec3& start, const glm::vec3& end,
                                   float power, const Figure& figure) {
    const engine::Camera::ScreenProjector projector = camera.Projector();
    const glm::vec3 side = camera.GetTransform().Right() * figure.halfWidth;
    const glm::vec3 up(0.0f, figure.height, 0.0f);
    float farthest = 0.0f;
    for (int i = 0; i <= kSamples; ++i) {
        const float progress = static_cast<float>(i) / static_cast<float>(kSamples);
        glm::vec3 feet = start + (end - start) * progress;
        feet.y += engine::JumpTween::HopHeight(progress, power, 1);
        for (const glm::vec3& corner : {feet - side, feet + side, feet + up - side, feet + up + side}) {
            farthest = std::max(farthest, Outside(projector, corner));
        }
    }
    return farthest;
}

bool JumpLanding::StaysOnScreen(const engine::Camera& camera, const glm::vec3& start, const glm::vec3& end, float power,
                                const Figure& figure) {
    return FarthestOutside(camera, start, end, power, figure) <= 0.0f;
}

glm::vec3 JumpLanding::Choose(const engine::Camera* camera, const glm::vec3& start, const glm::vec3& away,
                              float distance, float power, const Figure& figure) {
    const glm::vec3 full = start + away * distance;
    if (!camera) return full;
    glm::vec3 best = full;
    float bestOutside = std::numeric_limits<float>::max();
    for (float turn : kTurns) {
        const glm::vec3 direction = Turned(away, turn);
        for (float length : kLengths) {
            const glm::vec3 end = start + direction * (distance * length);
            const float outside = FarthestOutside(*camera, start, end, power, figure);
            if (outside <= 0.0f) return end;
            // A head that already stands at the edge cannot stay wholly inside: it goes where the
            // least of it leaves the screen.
            if (outside < bestOutside) {
                bestOutside = outside;
                best = end;
            }
        }
    }
    return best;
}

}  // namespace Veltrasko
