#include "view/GroundView.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Engine.h"
#include "view/WorldProjection.h"

namespace Veltrasko {

namespace {
constexpr int kGradientBands = 32;
constexpr float kBackdropDepth = 0.0f;
constexpr float kFieldDepth = 2.0f;
constexpr float kStripeDepth = 3.0f;
constexpr uint64_t kStaticLayerId = 0x47524F554E44ull;  // "GROUND"

// The ground rectangle x0..x1 by z0..z1 on screen; empty when any corner is behind the camera.
std::vector<glm::vec2> GroundQuad(const engine::Camera& camera, float y, float x0, float x1, float z0, float z1) {
    std::vector<glm::vec2> quad;
    for (const glm::vec3 corner :
         {glm::vec3(x0, y, z0), glm::vec3(x1, y, z0), glm::vec3(x1, y, z1), glm::vec3(x0, y, z1)}) {
        auto projected = WorldProjection::Project(camera, corner);
        if (!projected) return {};
        quad.push_back(projected->screen);
    }
    return quad;
}
}  // namespace

void GroundView::Draw(engine::DrawList& list) {
    // The ground moves only with the camera and the screen, so a back end may keep its pixels.
    list.BeginStaticLayer(kStaticLayerId);
    DrawGround(list);
    list.EndStaticLayer();
}

void GroundView::DrawGround(engine::DrawList& list) const {
    if (!engine::Engine::HasCurrent()) return;
    const engine::Engine* current = &engine::Engine::Current();
    const float width = static_cast<float>(current->ScreenWidth());
    const float height = static_cast<float>(current->ScreenHeight());
    const float band = height / static_cast<float>(kGradientBands);
    for (int i = 0; i < kGradientBands; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(kGradientBands);
        // A little overlap keeps seams out of the gradient.
        list.Rect({0.0f, band * static_cast<float>(i), width, band + 1.0f},
                  engine::Color::Lerp(bottomColor, topColor, t), kBackdropDepth);
    }

    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const float x0 = fieldCenter.x - fieldSize.x * 0.5f;
    const float x1 = fieldCenter.x + fieldSize.x * 0.5f;
    const float z0 = fieldCenter.z - fieldSize.y * 0.5f;
    const float z1 = fieldCenter.z + fieldSize.y * 0.5f;
    const float margin = 0.3f;
    // The meadow starts just ahead of the camera so none of its corners falls behind it.
    const glm::vec3 eye = camera->GetTransform().Position();
    std::vector<glm::vec2> meadow = GroundQuad(*camera, fieldCenter.y, x0 - meadowReach, x1 + meadowReach,
                                               std::max(z0 - meadowReach, eye.z + 1.0f), z1 + meadowFarReach);
    if (!meadow.empty()) list.Polygon(std::move(meadow), meadowColor, kFieldDepth);
    std::vector<glm::vec2> edge =
        GroundQuad(*camera, fieldCenter.y, x0 - margin, x1 + margin, z0 - margin, z1 + margin);
    std::vector<glm::vec2> field = GroundQuad(*camera, fieldCenter.y, x0, x1, z0, z1);
    if (edge.empty() || field.empty()) return;
    list.Polygon(std::move(edge), edgeColor, kFieldDepth);
    list.Polygon(std::move(field), fieldColor, kFieldDepth);
    if (stripes <= 0) return;
    const float stripeDepth = fieldSize.y / static_cast<float>(stripes);
    for (int i = 0; i < stripes; i += 2) {
        const float from = z0 + stripeDepth * static_cast<float>(i);
        std::vector<glm::vec2> stripe = GroundQuad(*camera, fieldCenter.y, x0, x1, from, from + stripeDepth);
        if (!stripe.empty()) list.Polygon(std::move(stripe), stripeColor, kStripeDepth);
    }
}

}  // namespace Veltrasko
