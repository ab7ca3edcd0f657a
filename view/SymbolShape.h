#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace engine {
class DrawList;
}

namespace Veltrasko {

// The colour-blind symbols ("circle", "square", ...) as flat shapes, so the body
// of a stickman and its HUD badge show the same mark.
class SymbolShape {
public:
    // Draws `symbol` centred on `center`, `size` pixels across; an unknown name
    // draws a small dot and logs a warning.
    static void Draw(engine::DrawList& list, std::string_view symbol, const glm::vec2& center, float size,
                     const engine::Color& color, float depth);
};

}  // namespace Veltrasko
