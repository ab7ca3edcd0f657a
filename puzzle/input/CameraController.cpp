#include "puzzle/input/CameraController.h"

#include "engine/core/Log.h"
#include "framework/EventManager.h"
#include "framework/GameConstants.h"
#include "puzzle/input/InputManager.h"

namespace Veltrasko {

void CameraController::OnStart() {
    EventParam param;
    param.paramBool = false;
    EventManager::TriggerEvent(GameEvents::CUT_SCENE_SET, param);

    if (!onStartInitialize) return;
    if (!cam) cam = GetComponent<engine::Camera>();
    if (!inputManager) inputManager = InputManager::Instance();
    if (!inputManager) {
        engine::Log::Error("[CameraController] No InputManager to give the camera to");
        return;
    }
    inputManager->SetCamera(cam.Get());
}

}  // namespace Veltrasko
