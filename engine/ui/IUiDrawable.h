#pragma once

#include <glm/glm.hpp>

namespace engine {

class DrawList;
class SpriteRegistry;

// What a user-interface element needs to add its own commands while the canvas
// drawer walks its tree.
class UiDrawContext {
public:
    UiDrawContext(DrawList& list, const SpriteRegistry& sprites, float scale, float baseDepth, float depthStep,
                  int& order)
        : list(list), sprites(sprites), scale(scale), baseDepth(baseDepth), depthStep(depthStep), order(order) {}

    DrawList& List() const { return list; }
    const SpriteRegistry& Sprites() const { return sprites; }
    // Screen pixels per reference unit of the canvas being drawn.
    float Scale() const { return scale; }
    // A depth above everything drawn so far in this canvas.
    float NextDepth() const { return baseDepth + depthStep * static_cast<float>(order++); }

private:
    DrawList& list;
    const SpriteRegistry& sprites;
    float scale;
    float baseDepth;
    float depthStep;
    int& order;
};

// A component that draws itself on a canvas. The drawer calls DrawUi when it
// reaches the component (before the object's children) and DrawUiAfterChildren
// once the children are drawn, so an element can wrap them (a clip, a frame).
class IUiDrawable {
public:
    virtual ~IUiDrawable() = default;
    virtual void DrawUi(const UiDrawContext& context) const = 0;
    virtual void DrawUiAfterChildren(const UiDrawContext&) const {}
};

// A component that can veto pointer hits on its object's graphics and on every
// graphic below it (a mask that only lets hits through inside its rectangle).
class IHitFilter {
public:
    virtual ~IHitFilter() = default;
    // Whether a screen point (pixels, origin bottom-left) may hit there.
    virtual bool AllowsHitAt(glm::vec2 screenPoint) const = 0;
};

}  // namespace engine
