#pragma once

#include <cstddef>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class Camera;
class PointerDispatcher;

// Overlay canvases draw over everything; camera canvases are drawn by a camera.
enum class CanvasMode { Overlay, Camera };

// How a root canvas turns the screen into reference units.
enum class CanvasScaling {
    // The whole reference area fits on the screen, the longer side getting the extra room:
    // a taller phone gives the layout more height, a tablet more width, and nothing laid out
    // inside the reference area is ever cut off.
    Expand,
    // Between matching the width and matching the height, by matchWidthOrHeight.
    MatchWidthOrHeight,
};

// The root of a user-interface tree, on an object made with SceneObject::CreateUI.
//
// A root canvas (one with no canvas above it) keeps its UiTransform over the
// whole screen: pivot at the centre, placed at the screen centre, sized to the
// screen divided by the scale factor and scaled by it. So world coordinates of
// every element under it are screen pixels (origin bottom-left, y up) while
// children are laid out in reference units.
//
// Both modes are laid out in screen space this way; CanvasMode::Camera
// only records the camera and plane distance for the renderer and for code
// that asks for the canvas camera. A camera canvas without a camera is drawn
// and ordered as an overlay.
class Canvas : public Component {
public:
    // Joins the current engine's pointer dispatcher, which keeps the canvases' layout up to date
    // before it looks for hits.
    Canvas();
    ~Canvas() override;

    // ---- Rendering ---------------------------------------------------------
    CanvasMode mode = CanvasMode::Overlay;
    Handle<Camera> worldCamera;
    float planeDistance = 100.0f;  // in front of worldCamera, for the renderer
    int sortingOrder = 0;          // higher draws (and takes pointers) on top
    bool overrideSorting = false;  // a nested canvas with its own sortingOrder

    // ---- Scaling -----------------------------------------------------------
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    CanvasScaling scaling = CanvasScaling::Expand;
    float matchWidthOrHeight = 0.5f;  // with MatchWidthOrHeight: 0 matches the width, 1 the height

    // Screen pixels per reference unit, from the current screen (the root's
    // for a nested canvas).
    float ScaleFactor() const;
    // 2^lerp(log2(screen.x / reference.x), log2(screen.y / reference.y), match),
    // match clamped to 0..1; 1 for a degenerate reference or screen.
    static float ComputeScaleFactor(glm::vec2 screen, glm::vec2 reference, float match);
    // min(screen.x / reference.x, screen.y / reference.y); 1 for a degenerate reference or screen.
    static float ComputeExpandScaleFactor(glm::vec2 screen, glm::vec2 reference);

    // ---- Nesting -----------------------------------------------------------
    bool IsRootCanvas() const;
    // The nearest canvas above this one's object, or null.
    Canvas* ParentCanvas() const;
    Canvas* RootCanvas() const;
    // The canvas whose sortingOrder orders this one's elements: this one when
    // it is a root or overrides sorting, else its parent's sorting canvas.
    const Canvas* SortingCanvas() const;
    CanvasMode EffectiveMode() const;
    int EffectiveSortingOrder() const;
    // The root's camera in Camera mode, else null.
    Camera* CanvasCamera() const;

    // ---- Layout ------------------------------------------------------------
    // Puts a root canvas's rectangle over the screen now.
    void RefreshLayout();
    // The same, only when the screen size or the scale factor changed.
    void RefreshIfScreenChanged();

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    glm::vec2 appliedScreen{-1.0f};
    float appliedScale = -1.0f;
    bool missingRectReported = false;

    friend class PointerDispatcher;
    PointerDispatcher* pointers = nullptr;  // null once the dispatcher is gone
    std::size_t pointerSlot = 0;
};

}  // namespace engine
