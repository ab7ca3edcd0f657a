#include "puzzle/input/InputManager.h"

#include "engine/core/Log.h"

namespace Veltrasko {

namespace {

glm::vec3 ScreenPoint(const glm::vec2& position) { return {position.x, position.y, 0.0f}; }

}  // namespace

engine::Canvas* InputManager::GetCanvas() {
    if (!canvas) {
        canvas = GetSceneObject().GetComponentInParent<engine::Canvas>();
        if (!canvas) engine::Log::Error("[InputManager] No canvas above the input element " + GetSceneObject().name);
    }
    return canvas.Get();
}

void InputManager::SetCamera(engine::Camera* mainCam) {
    engine::Canvas* target = GetCanvas();
    if (!target) return;
    if (!mainCam) engine::Log::Warning("[InputManager] SetCamera without a camera; the canvas draws as an overlay");
    target->worldCamera = mainCam;
    target->mode = engine::CanvasMode::Camera;
}

void InputManager::OnPress(engine::PointerEvent& pointer) {
    pointerPos = ScreenPoint(pointer.position);
    pressPos = pointerPos;
    pointerDown = true;
}

void InputManager::OnRelease(engine::PointerEvent& pointer) {
    pointerPos = ScreenPoint(pointer.position);
    pointerUp = true;
}

void InputManager::OnTap(engine::PointerEvent& pointer) {
    pointerPos = ScreenPoint(pointer.position);
    pointerClick = true;
}

void InputManager::OnDragStart(engine::PointerEvent& /*pointer*/) { dragBegin = true; }

void InputManager::OnDrag(engine::PointerEvent& pointer) {
    pointerPos = ScreenPoint(pointer.position);
    deltaPos = ScreenPoint(pointer.delta);
    drag = true;
}

void InputManager::OnDragEnd(engine::PointerEvent& pointer) {
    pointerPos = ScreenPoint(pointer.position);
    drag = false;
    dragEnd = true;
    deltaPos = glm::vec3(0.0f);
}

void InputManager::OnAfterUpdate() {
    pointerDown = false;
    pointerUp = false;
    pointerClick = false;
    dragBegin = false;
    dragEnd = false;
}

}  // namespace Veltrasko
