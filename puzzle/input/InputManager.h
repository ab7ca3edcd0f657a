#pragma once

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerHandlers.h"
#include "framework/SingletonComponent.h"

namespace Veltrasko {

// Turns the pointer events of a full-screen user-interface element into
// one-frame flags and the pointer's screen position, for the frame updates.
// Put it on (or above) a hit-target graphic covering the screen.
class InputManager : public SingletonComponent<InputManager>,
                     public engine::IPressHandler,
                     public engine::IReleaseHandler,
                     public engine::ITapHandler,
                     public engine::IDragStartHandler,
                     public engine::IDragHandler,
                     public engine::IDragEndHandler {
public:
    // ---- One-frame flags (true from the event until the end of that frame) ---
    bool IsPointerDown() const { return pointerDown; }
    bool IsPointerUp() const { return pointerUp; }
    bool IsPointerClick() const { return pointerClick; }
    bool IsDragBegin() const { return dragBegin; }
    bool IsDragEnd() const { return dragEnd; }

    // ---- Gesture state ---------------------------------------------------------
    // True from the first drag event until the drag ends.
    bool IsDrag() const { return drag; }
    // The last pointer position in screen pixels, z = 0.
    glm::vec3 PointerPos() const { return pointerPos; }
    // Where the pointer went down last, z = 0: in a frame that also brought moves, PointerPos
    // has already left it.
    glm::vec3 PressPos() const { return pressPos; }
    // The movement of the last drag event, z = 0; zero after the drag ends.
    glm::vec3 DeltaPos() const { return deltaPos; }

    // ---- Canvas ------------------------------------------------------------------
    // The element's canvas, looked up on first use; null (logged) without one.
    engine::Canvas* GetCanvas();
    // Draws the element's canvas through the camera: screen space with a camera.
    void SetCamera(engine::Camera* mainCam);

    // ---- Pointer events (from the engine's pointer dispatcher) ---------------------
    void OnPress(engine::PointerEvent& pointer) override;
    void OnRelease(engine::PointerEvent& pointer) override;
    void OnTap(engine::PointerEvent& pointer) override;
    void OnDragStart(engine::PointerEvent& pointer) override;
    void OnDrag(engine::PointerEvent& pointer) override;
    void OnDragEnd(engine::PointerEvent& pointer) override;

    // ---- Lifecycle -----------------------------------------------------------------
    // Clears the one-frame flags after every frame update has seen them.
    void OnAfterUpdate() override;

private:
    engine::Handle<engine::Canvas> canvas;
    bool pointerDown = false;
    bool pointerUp = false;
    bool pointerClick = false;
    bool dragBegin = false;
    bool dragEnd = false;
    bool drag = false;
    glm::vec3 pointerPos{0.0f};
    glm::vec3 pressPos{0.0f};
    glm::vec3 deltaPos{0.0f};
};

}  // namespace Veltrasko
