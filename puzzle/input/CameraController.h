#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

namespace Veltrasko {

class InputManager;

// Binds the input element's canvas to the layout's camera when the layout starts.
class CameraController : public engine::Component {
public:
    // ---- Set in the layout ---------------------------------------------------
    bool onStartInitialize = true;
    engine::Handle<engine::Camera> cam;         // the camera on this object when not set
    engine::Handle<InputManager> inputManager;  // the singleton when not set

    // ---- Lifecycle -------------------------------------------------------------
    // Publishes CUT_SCENE_SET (false), then hands the camera to the input canvas.
    void OnStart() override;
};

}  // namespace Veltrasko
