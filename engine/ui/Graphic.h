#pragma once

#include <cstddef>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Canvas;
class PointerDispatcher;

// Base of every visible user-interface element: a colour and whether it takes
// pointers. It must sit under a Canvas to be drawn or hit.
class Graphic : public Component {
public:
    // Joins the current engine's pointer dispatcher, which looks for hits among its graphics.
    Graphic();
    ~Graphic() override;

    // Pointers hitting this element stop here instead of reaching what is below.
    bool hitTarget = true;

    // ---- Colour ------------------------------------------------------------
    Color GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    // The colour's alpha times the canvas groups' alpha, as it is drawn.
    float EffectiveAlpha() const;

    // ---- Placement ---------------------------------------------------------
    // The nearest canvas on this object or above it, or null.
    Canvas* GetCanvas() const;
    // Whether a screen point (pixels, origin bottom-left) lies on this element;
    // by default inside its UiTransform's WorldRect().
    virtual bool HitTest(glm::vec2 screenPoint) const;

protected:
    Color color = Color::White();

private:
    friend class PointerDispatcher;
    PointerDispatcher* pointers = nullptr;  // null once the dispatcher is gone
    std::size_t pointerSlot = 0;
};

}  // namespace engine
