#pragma once

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace engine {
class DrawList;
}

namespace Veltrasko {

// The gold coin drawn from shapes: a dark rim, the gold face, a lighter inner ring and a bright
// upright bar. The top bar's "topbar_coin" and the prize wheel's "spinner_coin" are both this drawing.
class CoinSprite {
public:
    // A SpriteRegistry drawing: the coin fills the square centred in `rect`.
    static void Draw(engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint, float depth);
};

}  // namespace Veltrasko
