#include "puzzle/input/CameraController.h"

#include "engine/core/Log.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/input/InputManager.h"

namespace Veltrasko {

void CameraController::OnStart() {
    PublishCutSceneSet(false);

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
