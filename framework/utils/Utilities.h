#pragma once

#include <functional>
#include <utility>

#include <glm/glm.hpp>

#include "engine/routine/Routine.h"

namespace engine {
class Camera;
class Canvas;
class UiTransform;
class Transform;
}  // namespace engine

namespace Veltrasko {

// Helpers shared by the user interface and game code.
class Utilities {
public:
    Utilities() = delete;

    // ---- Rectangles --------------------------------------------------------
    // The anchored position `to` needs for its pivot to sit on the screen where `from` sits
    // (screen-space canvases, no camera); `to`'s own scale and rotation are taken as identity.
    static glm::vec2 SwitchToRectangle(const engine::UiTransform& from, const engine::UiTransform& to);
    // The point of `rect`'s plane under a screen point, in `rect`'s local space (pivot at 0, 0);
    // false and (0, 0) when the plane is edge-on to the screen.
    static bool ScreenPointToLocalPointInRectangle(const engine::UiTransform& rect, glm::vec2 screenPoint,
                                                   glm::vec2& localPoint);

    // ---- Canvases ----------------------------------------------------------
    // The nearest canvas on the transform's object or above it, or null.
    static engine::Canvas* GetCanvas(engine::Transform& transform);
    // That canvas's camera; null without a canvas or for an overlay canvas.
    static engine::Camera* GetCanvasCamera(engine::Transform& transform);

    // ---- Timing ------------------------------------------------------------
    // Waits `time` seconds of scaled time, then runs the task; start it on one of your components.
    static engine::Routine ExecuteAfterTime(float time, std::function<void()> task);

    // ---- Values ------------------------------------------------------------
    template <class T>
    static void SwapValue(T& a, T& b) {
        T kept = std::move(a);
        a = std::move(b);
        b = std::move(kept);
    }
};

}  // namespace Veltrasko
