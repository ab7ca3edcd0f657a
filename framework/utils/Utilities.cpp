/*
 * Moves positions between interface rectangles by way of screen space, finds canvases and their
 * cameras, and runs delayed tasks. SwitchToRectangle relies on the line and plane intersection in
 * ScreenPointToLocalPointInRectangle, and GetCanvasCamera on GetCanvas. No state is kept between
 * calls.
 */
#include "framework/utils/Utilities.h"

#include <cmath>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Veltrasko {

namespace {

// Where the pivot lies inside the local rectangle, measured from the pivot itself.
glm::vec2 PivotOffset(const engine::UiTransform& rect) {
    const engine::Rect local = rect.GetRect();
    // The two terms cancel when the rectangle is laid out around its pivot: width 200, pivot 0.25
    // and XMin -50 give 50 - 50 = 0.
    return {local.width * rect.Pivot().x + local.XMin(), local.height * rect.Pivot().y + local.YMin()};
}

}  // namespace

// ---- Rectangles -----------------------------------------------------------------

glm::vec2 Utilities::SwitchToRectangle(const engine::UiTransform& from, const engine::UiTransform& to) {
    const glm::vec2 screenPoint = glm::vec2(from.Position()) + PivotOffset(from);
    glm::vec2 localPoint{0.0f};
    // The result can be ignored because an edge-on plane leaves localPoint at (0, 0), which the
    // sum below accepts.
    ScreenPointToLocalPointInRectangle(to, screenPoint, localPoint);
    return to.AnchoredPosition() + localPoint - PivotOffset(to);
}

bool Utilities::ScreenPointToLocalPointInRectangle(const engine::UiTransform& rect, glm::vec2 screenPoint,
                                                   glm::vec2& localPoint) {
    localPoint = {0.0f, 0.0f};
    // Without a camera the screen looks straight down +z onto the canvas.
    const glm::vec3 origin(screenPoint, 0.0f);
    const glm::vec3 direction(0.0f, 0.0f, 1.0f);
    const glm::vec3 normal = rect.Forward();
    const float facing = glm::dot(direction, normal);
    if (std::abs(facing) < 1e-6f) return false;
    // May be negative, as a plane behind the screen counts too. With normal (0, 0, 1) and the
    // rectangle at z = 5, distance is 5 / 1 = 5.
    const float distance = glm::dot(rect.Position() - origin, normal) / facing;
    localPoint = glm::vec2(rect.InverseTransformPoint(origin + direction * distance));
    return true;
}

// ---- Canvases ---------------------------------------------------------------------

engine::Canvas* Utilities::GetCanvas(engine::Transform& transform) {
    return transform.GetSceneObject().GetComponentInParent<engine::Canvas>();
}

engine::Camera* Utilities::GetCanvasCamera(engine::Transform& transform) {
    engine::Canvas* canvas = GetCanvas(transform);
    return canvas ? canvas->CanvasCamera() : nullptr;
}

// ---- Timing -------------------------------------------------------------------------

engine::Routine Utilities::ExecuteAfterTime(float time, std::function<void()> task) {
    // The task is taken by value, so the coroutine keeps its own copy during the wait.
    co_await engine::Wait(time);
    if (task) task();
}

}  // namespace Veltrasko
