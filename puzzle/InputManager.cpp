#include "puzzle/InputManager.h"

#include "engine/core/Debug.h"

namespace Veltrasko {

namespace {

glm::vec3 ScreenPoint(const glm::vec2& position) { return {position.x, position.y, 0.0f}; }

}  // namespace

engine::Canvas* InputManager::GetCanvas() {
    if (!canvas) {
        canvas = GetGameObject().GetComponentInParent<engine::Canvas>();
        if (!canvas)
            engine::Debug::LogError("[InputManager] No canvas above the input element " + GetGameObject().name);
    }
    return canvas.Get();
}

void InputManager::SetCamera(engine::Camera* mainCam) {
    engine::Canvas* target = GetCanvas();
    if (!target) return;
    if (!mainCam)
        engine::Debug::LogWarning("[InputManager] SetCamera without a camera; the canvas draws as an overlay");
    target->worldCamera = mainCam;
    target->renderMode = engine::RenderMode::ScreenSpaceCamera;
}

void InputManager::OnPointerDown(engine::PointerEventData& eventData) {
    pointerPos = ScreenPoint(eventData.position);
    pointerDown = true;
}

void InputManager::OnPointerUp(engine::PointerEventData& eventData) {
    pointerPos = ScreenPoint(eventData.position);
    pointerUp = true;
}

void InputManager::OnPointerClick(engine::PointerEventData& eventData) {
    pointerPos = ScreenPoint(eventData.position);
    pointerClick = true;
}

void InputManager::OnBeginDrag(engine::PointerEventData& /*eventData*/) { dragBegin = true; }

void InputManager::OnDrag(engine::PointerEventData& eventData) {
    pointerPos = ScreenPoint(eventData.position);
    deltaPos = ScreenPoint(eventData.delta);
    drag = true;
}

void InputManager::OnEndDrag(engine::PointerEventData& eventData) {
    pointerPos = ScreenPoint(eventData.position);
    drag = false;
    dragEnd = true;
    deltaPos = glm::vec3(0.0f);
}

void InputManager::LateUpdate() {
    pointerDown = false;
    pointerUp = false;
    pointerClick = false;
    dragBegin = false;
    dragEnd = false;
}

}  // namespace Veltrasko
