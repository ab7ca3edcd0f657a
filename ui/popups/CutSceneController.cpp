#include "ui/popups/CutSceneController.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "puzzle/PuzzleEvents.h"

namespace Veltrasko {

void CutSceneController::OnEnable() {
    listening.Add(OnCutSceneSet(this, [this](bool isSet) { CutSceneSet(isSet); }));
}

void CutSceneController::OnDisable() { listening.DisconnectAll(); }

void CutSceneController::CutSceneSet(bool isSet) {
    if (cutSceneCam) cutSceneCam->SetEnabled(isSet);
    if (cutSceneCanvas) cutSceneCanvas->GetSceneObject().SetActive(isSet);
}

}  // namespace Veltrasko
