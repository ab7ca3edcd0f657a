#include "engine/ui/CanvasDrawer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteSquare.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Control.h"
#include "engine/ui/IUiDrawable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Walk {
    DrawList& list;
    const SpriteRegistry& sprites;
    float scale;
    float baseDepth;
    int order = 0;

    float NextDepth() { return baseDepth + CanvasDrawer::kElementDepthStep * static_cast<float>(order++); }
    UiDrawContext Context() {
        return UiDrawContext(list, sprites, scale, baseDepth, CanvasDrawer::kElementDepthStep, order);
    }
};

glm::vec4 ToVec(const Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// The one factor a scaled element's text and corners shrink by: the smaller of its two scales,
// so they still fit a rectangle squeezed in one direction; 0 for a NaN or infinite scale.
float UniformScale(glm::vec2 scale) {
    const float factor = std::min(std::abs(scale.x), std::abs(scale.y));
    return std::isfinite(factor) ? factor : 0.0f;
}

glm::vec2 LocalScaleOf(const SceneObject& object) {
    const glm::vec3 scale = object.GetTransform().LocalScale();
    return {scale.x, scale.y};
}

// A canvas's own scale relative to its root canvas: 1 for a root, whose scale is the screen's,
// and the product of the local scales below the root for a nested canvas drawn in its own turn.
glm::vec2 ScaleBelowRoot(const Canvas& canvas) {
    const Canvas* root = canvas.RootCanvas();
    if (!root || root == &canvas) return glm::vec2(1.0f);
    glm::vec2 scale(1.0f);
    for (const SceneObject* at = &canvas.GetSceneObject(); at && at != &root->GetSceneObject();
         at = at->ParentObject()) {
        scale *= LocalScaleOf(*at);
    }
    return scale;
}

// Markup such as <b> or <color=#fff> is not drawn as characters.
std::string WithoutMarkup(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        plain.push_back(text[i]);
    }
    return plain;
}

// The point where a ray from the rectangle's centre at `angle` leaves it.
glm::vec2 OnBorder(const glm::vec4& rect, float angle) {
    const glm::vec2 center(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
    const glm::vec2 direction(std::cos(angle), std::sin(angle));
    const float tx = std::abs(direction.x) > 1e-6f ? rect.z * 0.5f / std::abs(direction.x) : 1e9f;
    const float ty = std::abs(direction.y) > 1e-6f ? rect.w * 0.5f / std::abs(direction.y) : 1e9f;
    return center + direction * std::min(tx, ty);
}

// The point where a ray from the rectangle's centre at `angle` leaves the rectangle with
// corners rounded by `radius`: on a straight side as for the plain rectangle, else on the
// corner's circle. The shape is convex, so a fan of these points never leaves it.
glm::vec2 OnRoundedBorder(const glm::vec4& rect, float radius, float angle) {
    const glm::vec2 center(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
    const glm::vec2 onSquare = OnBorder(rect, angle);
    const glm::vec2 half(rect.z * 0.5f - radius, rect.w * 0.5f - radius);
    const glm::vec2 offset = onSquare - center;
    if (radius <= 0.0f || std::abs(offset.x) <= half.x || std::abs(offset.y) <= half.y) return onSquare;
    const glm::vec2 direction(std::cos(angle), std::sin(angle));
    const glm::vec2 corner(offset.x > 0.0f ? half.x : -half.x, offset.y > 0.0f ? half.y : -half.y);
    // |t d - corner| = radius, the far root (the ray starts inside the circle's reach).
    const float b = glm::dot(direction, corner);
    const float c = glm::dot(corner, corner) - radius * radius;
    const float t = b + std::sqrt(std::max(0.0f, b * b - c));
    return center + direction * t;
}

// The point where a ray from the centre of the ellipse inscribed in the rectangle leaves it.
glm::vec2 OnEllipse(const glm::vec4& rect, float angle) {
    const glm::vec2 center(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
    return center + glm::vec2(std::cos(angle) * rect.z * 0.5f, std::sin(angle) * rect.w * 0.5f);
}

void RadialFill(DrawList& list, const glm::vec4& rect, int origin, bool clockwise, float amount, const Color& color,
                float depth, bool round, float radius) {
    if (amount <= 0.0f) return;
    // Origins count counter-clockwise from the bottom: bottom, right, top, left.
    const float start = -kPi * 0.5f + static_cast<float>(((origin % 4) + 4) % 4) * kPi * 0.5f;
    const float sweep = amount * 2.0f * kPi * (clockwise ? -1.0f : 1.0f);
    // Rounded corners turn quickly, so they get more steps than a plain square needs.
    const int steps = std::max(2, static_cast<int>(std::ceil(amount * (radius > 0.0f ? 256.0f : 64.0f))));
    std::vector<glm::vec2> points{{rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f}};
    for (int i = 0; i <= steps; ++i) {
        const float angle = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        points.push_back(round ? OnEllipse(rect, angle) : OnRoundedBorder(rect, radius, angle));
    }
    list.Polygon(std::move(points), color, depth);
}

// The rounded outline of `track` cut to the part `shown`: a partly filled rounded image keeps its fill
// inside the track's corners, where a narrow fill rounded on its own would poke out of them.
std::vector<glm::vec2> ClippedRoundedOutline(const glm::vec4& track, float radius, const glm::vec4& shown) {
    const int steps = std::clamp(static_cast<int>(std::ceil(radius * 0.5f)), 4, 32);
    const glm::vec2 lo(track.x + radius, track.y + radius), hi(track.x + track.z - radius, track.y + track.w - radius);
    const glm::vec2 centers[4] = {{hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}, {lo.x, lo.y}};
    std::vector<glm::vec2> points;
    points.reserve(static_cast<size_t>(4 * (steps + 1)));
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= steps; ++i) {
            const float angle =
                kPi * 0.5f * (static_cast<float>(corner) - 1.0f + static_cast<float>(i) / static_cast<float>(steps));
            points.push_back(centers[corner] + radius * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    }
    // The outline is convex, so cutting it by each side of `shown` in turn leaves the overlap.
    const float limits[4] = {shown.x, shown.x + shown.z, shown.y, shown.y + shown.w};
    for (int side = 0; side < 4 && !points.empty(); ++side) {
        const int axis = side / 2;
        const bool keepAbove = side % 2 == 0;
        auto inside = [&](glm::vec2 p) { return keepAbove ? p[axis] >= limits[side] : p[axis] <= limits[side]; };
        std::vector<glm::vec2> kept;
        kept.reserve(points.size() + 2);
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const glm::vec2 from = points[j], to = points[i];
            if (inside(from) != inside(to)) {
                const float t = (limits[side] - from[axis]) / (to[axis] - from[axis]);
                glm::vec2 cut = from + (to - from) * t;
                cut[axis] = limits[side];
                kept.push_back(cut);
            }
            if (inside(to)) kept.push_back(to);
        }
        points = std::move(kept);
    }
    return points;
}

void DrawImage(Walk& walk, const Image& image, float elementScale) {
    const glm::vec4 rect = ToVec(image.GetUiTransform() ? image.GetUiTransform()->WorldRect() : Rect{});
    // A NaN scale or position makes a NaN rectangle, which no renderer can place.
    if (!(rect.z > 0.0f && rect.w > 0.0f) || !std::isfinite(rect.x + rect.y + rect.z + rect.w)) return;
    Color color = image.GetColor();
    color.a = image.EffectiveAlpha();
    if (color.a <= 0.0f) return;
    if (const Control* control = image.GetSceneObject().GetComponent<Control>();
        control && control->CurrentState() == ControlState::Pressed) {
        color = color.Times(control->pressedTint);
    }
    const float depth = walk.NextDepth();
    const float radius = image.shape == ImageShape::RoundedRect ? image.cornerRadius * walk.scale * elementScale : 0.0f;
    const bool filled = image.imageType == ImageType::Filled;
    if (filled && image.fillMethod == FillMethod::Radial360) {
        // A fully rounded image is a disc: its fill sweeps the disc, not the square around it.
        const bool round = radius > 0.0f && radius * 2.0f >= std::min(rect.z, rect.w) - 0.5f;
        const float cornerRadius = std::min(radius, std::min(rect.z, rect.w) * 0.5f);
        RadialFill(walk.list, rect, image.fillOrigin, image.fillClockwise, image.FillAmount(), color, depth, round,
                   cornerRadius);
        return;
    }
    glm::vec4 shown = rect;
    if (filled) {
        shown = CanvasDrawer::LinearFillRect(rect, image.fillMethod == FillMethod::Horizontal, image.fillOrigin,
                                             image.FillAmount());
        if (shown.z <= 0.0f || shown.w <= 0.0f) return;
    }
    if (image.sprite.empty()) {
        const float trackRadius = std::min(radius, std::min(rect.z, rect.w) * 0.5f);
        if (filled && trackRadius > 0.0f && shown != rect) {
            std::vector<glm::vec2> outline = ClippedRoundedOutline(rect, trackRadius, shown);
            if (outline.size() >= 3) walk.list.Polygon(std::move(outline), color, depth);
            return;
        }
        walk.list.Rect(shown, color, depth, trackRadius);
        return;
    }
    glm::vec4 placed = rect;
    if (image.preserveAspect) placed = SpriteSquare(rect).Bounds();
    if (filled) walk.list.PushClip(shown, depth);
    walk.sprites.Draw(image.sprite, walk.list, placed, color, depth);
    if (filled) walk.list.PopClip(depth);
}

void DrawText(Walk& walk, const Text& text, float elementScale) {
    // A text scaled to nothing (a popup's first frame) draws nothing rather than a zero-sized font.
    if (text.text.empty() || !text.GetUiTransform() || !(elementScale > 0.0f)) return;
    Color color = text.GetColor();
    color.a = text.EffectiveAlpha();
    if (color.a <= 0.0f) return;
    const int anchor = static_cast<int>(text.alignment);
    const TextAlign align = anchor % 3 == 0 ? TextAlign::Left : anchor % 3 == 1 ? TextAlign::Center : TextAlign::Right;
    const TextVAlign valign = anchor / 3 == 0   ? TextVAlign::Top
                              : anchor / 3 == 1 ? TextVAlign::Middle
                                                : TextVAlign::Bottom;
    const glm::vec4 rect = ToVec(text.GetUiTransform()->WorldRect());
    if (!std::isfinite(rect.x + rect.y + rect.z + rect.w)) return;
    walk.list.Text(text.richText ? WithoutMarkup(text.text) : text.text, rect,
                   static_cast<float>(text.fontSize) * walk.scale * elementScale, color, walk.NextDepth(), align,
                   valign, text.bold, text.wrap, elementScale);
}

bool SortsApart(const Canvas& canvas) { return canvas.IsRootCanvas() || canvas.overrideSorting; }

// `scale` is the object's scale relative to the canvas: the product of the local scales from the
// canvas down to it, which the world rectangles already carry but font sizes and radii do not.
void WalkObject(Walk& walk, const SceneObject& object, bool isCanvasRoot, glm::vec2 scale) {
    if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) return;
    if (!isCanvasRoot) {
        // A nested canvas that sorts on its own is drawn in its own turn.
        const Canvas* nested = object.GetComponent<Canvas>();
        if (nested && nested->IsActiveAndEnabled() && SortsApart(*nested)) return;
    }
    const float elementScale = UniformScale(scale);
    std::vector<const IUiDrawable*> wrapping;
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get()))
            DrawImage(walk, *image, elementScale);
        else if (const auto* text = dynamic_cast<const Text*>(component.get()))
            DrawText(walk, *text, elementScale);
        else if (const auto* own = dynamic_cast<const IUiDrawable*>(component.get())) {
            own->DrawUi(walk.Context());
            wrapping.push_back(own);
        }
    }
    for (const Transform* child : object.GetTransform().Children()) {
        WalkObject(walk, child->GetSceneObject(), false, scale * LocalScaleOf(child->GetSceneObject()));
    }
    for (auto it = wrapping.rbegin(); it != wrapping.rend(); ++it) (*it)->DrawUiAfterChildren(walk.Context());
}

}  // namespace

glm::vec4 CanvasDrawer::LinearFillRect(const glm::vec4& rect, bool horizontal, int origin, float amount) {
    amount = std::clamp(std::isnan(amount) ? 0.0f : amount, 0.0f, 1.0f);
    glm::vec4 shown = rect;
    if (horizontal) {
        shown.z = rect.z * amount;
        if (origin == 1) shown.x = rect.x + rect.z - shown.z;
    } else {
        shown.w = rect.w * amount;
        if (origin == 1) shown.y = rect.y + rect.w - shown.w;
    }
    return shown;
}

bool CanvasDrawer::IsCanvas(const Component& component) { return dynamic_cast<const Canvas*>(&component) != nullptr; }

void CanvasDrawer::Draw(const World& engine, DrawList& list, const SpriteRegistry& sprites) {
    const std::vector<Canvas*> canvases = engine.FindAll<Canvas>();
    Draw(std::vector<const Component*>(canvases.begin(), canvases.end()), list, sprites);
}

void CanvasDrawer::Draw(const std::vector<const Component*>& components, DrawList& list,
                        const SpriteRegistry& sprites) {
    std::vector<const Canvas*> found;
    found.reserve(components.size());
    for (const Component* component : components) found.push_back(static_cast<const Canvas*>(component));
    std::vector<const Canvas*> canvases;
    for (const Canvas* canvas : found) {
        if (canvas->IsActiveAndEnabled() && SortsApart(*canvas)) canvases.push_back(canvas);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* x, const Canvas* y) {
        const bool xOverlay = x->EffectiveMode() == CanvasMode::Overlay || !x->CanvasCamera();
        const bool yOverlay = y->EffectiveMode() == CanvasMode::Overlay || !y->CanvasCamera();
        if (xOverlay != yOverlay) return yOverlay;
        return x->sortingOrder < y->sortingOrder;
    });
    for (size_t i = 0; i < canvases.size(); ++i) {
        const Canvas& canvas = *canvases[i];
        Walk walk{list, sprites, canvas.ScaleFactor(), kBaseDepth + kCanvasDepthStep * static_cast<float>(i)};
        WalkObject(walk, canvas.GetSceneObject(), true, ScaleBelowRoot(canvas));
    }
}

}  // namespace engine
