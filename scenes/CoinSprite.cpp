#include "scenes/CoinSprite.h"

#include "engine/render/DrawList.h"
#include "engine/render/SpriteSquare.h"
#include "scenes/UiTheme.h"

namespace Veltrasko {

void CoinSprite::Draw(engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint, float depth) {
    const engine::SpriteSquare square(rect);
    const glm::vec2 c = square.Centre();
    const float r = square.Side() * 0.5f;
    list.Circle(c, r, engine::Color::FromHex(0xC98A12FF).Times(tint), depth);
    list.Circle(c, r * 0.86f, UiTheme::Gold().Times(tint), depth);
    list.Circle(c, r * 0.62f, engine::Color::FromHex(0xFFD66BFF).Times(tint), depth, r * 0.1f);
    list.Rect({c.x - r * 0.1f, c.y - r * 0.36f, r * 0.2f, r * 0.72f}, engine::Color::FromHex(0xFFE79AFF).Times(tint),
              depth, r * 0.08f);
}

}  // namespace Veltrasko
