#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/UiTransform.h"
#include "engine/core/World.h"
#include "engine/ui/PointerDispatcher.h"

namespace engine {

namespace {
glm::vec2 ScreenSize() {
    World& engine = World::Current();
    return {static_cast<float>(engine.ScreenWidth()), static_cast<float>(engine.ScreenHeight())};
}
}  // namespace

Canvas::Canvas() {
    if (PointerDispatcher* dispatcher = CurrentInstance<PointerDispatcher>::Find()) dispatcher->Join(*this);
}

Canvas::~Canvas() {
    if (pointers) pointers->Leave(*this);
}

float Canvas::ComputeScaleFactor(glm::vec2 screen, glm::vec2 reference, float match) {
    // The test is a negated "all positive", so NaN sizes also fall back to 1.
    if (!(reference.x > 0 && reference.y > 0 && screen.x > 0 && screen.y > 0)) return 1.0f;
    const float t = std::isnan(match) ? 0.5f : std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // A 2160 by 1920 screen on a 1080 by 1920 reference gives logs 1 and 0, so match 0.5 yields
    // 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float Canvas::ComputeExpandScaleFactor(glm::vec2 screen, glm::vec2 reference) {
    if (!(reference.x > 0 && reference.y > 0 && screen.x > 0 && screen.y > 0)) return 1.0f;
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    if (root->scaling == CanvasScaling::Expand)
        return ComputeExpandScaleFactor(ScreenSize(), root->referenceResolution);
    return ComputeScaleFactor(ScreenSize(), root->referenceResolution, root->matchWidthOrHeight);
}

Canvas* Canvas::ParentCanvas() const {
    SceneObject* parent = GetSceneObject().ParentObject();
    // The search starts at the parent object, so a canvas does not find itself.
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

bool Canvas::IsRootCanvas() const { return ParentCanvas() == nullptr; }

Canvas* Canvas::RootCanvas() const {
    const Canvas* canvas = this;
    while (Canvas* parent = canvas->ParentCanvas()) canvas = parent;
    return const_cast<Canvas*>(canvas);
}

const Canvas* Canvas::SortingCanvas() const {
    const Canvas* canvas = this;
    while (!canvas->overrideSorting) {
        Canvas* parent = canvas->ParentCanvas();
        if (!parent) break;
        canvas = parent;
    }
    return canvas;
}

CanvasMode Canvas::EffectiveMode() const {
    const Canvas* root = RootCanvas();
    if (root->mode == CanvasMode::Camera && root->worldCamera) return CanvasMode::Camera;
    return CanvasMode::Overlay;
}

int Canvas::EffectiveSortingOrder() const { return SortingCanvas()->sortingOrder; }

Camera* Canvas::CanvasCamera() const {
    const Canvas* root = RootCanvas();
    return root->mode == CanvasMode::Camera ? root->worldCamera.Get() : nullptr;
}

void Canvas::RefreshLayout() {
    if (!IsRootCanvas()) return;
    UiTransform* rect = GetUiTransform();
    if (!rect) {
        if (!missingRectReported) {
            missingRectReported = true;
            Log::Error("[Canvas] '" + GetSceneObject().name +
                       "' has no UiTransform; make canvas objects with SceneObject::CreateUI.");
        }
        return;
    }
    const glm::vec2 screen = ScreenSize();
    const float scale = ScaleFactor();
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(screen * 0.5f);
    rect->SetSizeDelta(screen / scale);
    rect->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    rect->SetLocalScale({scale, scale, 1.0f});
    appliedScreen = screen;
    appliedScale = scale;
}

void Canvas::RefreshIfScreenChanged() {
    if (!IsRootCanvas()) return;
    // The scale is compared as well because referenceResolution or matchWidthOrHeight can change
    // while the screen stays the same. The initial -1 values force a first layout.
    if (ScreenSize() == appliedScreen && ScaleFactor() == appliedScale) return;
    RefreshLayout();
}

void Canvas::OnCreate() { RefreshLayout(); }

void Canvas::OnEnable() { RefreshLayout(); }

void Canvas::OnUpdate() { RefreshIfScreenChanged(); }

}  // namespace engine
