#include "puzzle/input/CameraController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/input/CameraFraming.h"
#include "puzzle/input/InputManager.h"

namespace Veltrasko {

namespace {
constexpr float kPathSampleStep = 0.25f;  // world units along the path between framed samples
constexpr int kMostPathSamples = 4000;
}  // namespace

void CameraController::OnStart() {
    PublishCutSceneSet(false);

    if (!onStartInitialize) return;
    if (!cam) cam = GetComponent<engine::Camera>();
    Frame();
    if (!inputManager) inputManager = InputManager::Instance();
    if (!inputManager) {
        engine::Log::Error("[CameraController] No InputManager to give the camera to");
        return;
    }
    inputManager->SetCamera(cam.Get());
}

void CameraController::OnUpdate() {
    const engine::World& world = engine::World::Current();
    if (glm::ivec2(world.ScreenWidth(), world.ScreenHeight()) != framedScreen ||
        world.CoveredBottom() != framedCoveredBottom) {
        Frame();
    }
}

std::vector<glm::vec3> CameraController::FramedBounds() const {
    std::vector<glm::vec3> places = framedPoints;
    if (const engine::SplinePath* path = framedPath.Get()) {
        const float length = path->CalculateLength();
        if (std::isfinite(length) && length > 0.0f) {
            const int samples = std::clamp(static_cast<int>(length / kPathSampleStep) + 1, 2, kMostPathSamples);
            for (int i = 0; i <= samples; ++i) {
                places.push_back(path->EvaluatePosition(static_cast<double>(i) / samples));
            }
        }
    }
    std::vector<glm::vec3> bounds;
    bounds.reserve(places.size() * 8);
    for (const glm::vec3& place : places) {
        for (float height : {0.0f, framedHeight}) {
            for (const glm::vec2 side : {glm::vec2(-1, 0), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(0, 1)}) {
                bounds.push_back(place + glm::vec3(side.x * framedRadius, height, side.y * framedRadius));
            }
        }
    }
    return bounds;
}

float CameraController::TopLimit() const {
    const engine::World& world = engine::World::Current();
    float limit = static_cast<float>(world.ScreenHeight());
    for (const auto& element : keepBelow) {
        const engine::UiTransform* rect = element.Get();
        if (!rect || !rect->GetSceneObject().ActiveInHierarchy()) continue;
        // The canvas follows the screen in its own update, which may come after this one.
        if (auto* canvas = rect->GetSceneObject().GetComponentInParent<engine::Canvas>()) {
            canvas->RootCanvas()->RefreshIfScreenChanged();
        }
        limit = std::min(limit, rect->WorldRect().YMin());
    }
    return limit;
}

bool CameraController::Frame() {
    engine::Camera* camera = cam.Get();
    if (!camera) return false;
    const engine::World& world = engine::World::Current();
    framedScreen = {world.ScreenWidth(), world.ScreenHeight()};
    framedCoveredBottom = world.CoveredBottom();
    const std::vector<glm::vec3> bounds = FramedBounds();
    if (bounds.empty() || framedScreen.x <= 0 || framedScreen.y <= 0) return false;
    CameraFraming::Area area;
    area.left = sideMargin;
    area.right = 1.0f - sideMargin;
    // Above whatever covers the bottom of the screen (a banner advertisement).
    area.bottom = bottomMargin + std::min(0.5f, framedCoveredBottom / static_cast<float>(framedScreen.y));
    area.top = TopLimit() / static_cast<float>(framedScreen.y) - topMargin;
    const float aspect = static_cast<float>(framedScreen.x) / static_cast<float>(framedScreen.y);
    engine::Transform& transform = camera->GetTransform();
    if (!layoutPosition) layoutPosition = transform.Position();
    const std::optional<glm::vec3> position =
        CameraFraming::Fit(transform.Rotation(), camera->fieldOfView, aspect, bounds, area);
    glm::vec3 middle(0.0f);
    for (const glm::vec3& point : bounds) middle += point / static_cast<float>(bounds.size());
    if (!position || glm::distance(*position, middle) > farthestPull * glm::distance(*layoutPosition, middle)) {
        engine::Log::Warning("[CameraController] The level cannot be framed on this screen; the camera stays.");
        transform.SetPosition(*layoutPosition);
        return false;
    }
    transform.SetPosition(*position);
    return true;
}

}  // namespace Veltrasko
