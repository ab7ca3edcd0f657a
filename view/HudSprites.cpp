#include "view/HudSprites.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteSquare.h"
#include "puzzle/content/StickmanColor.h"
#include "view/StickmanPalette.h"
#include "view/SymbolShape.h"

namespace Veltrasko {

namespace {

constexpr StickmanColor kColors[] = {StickmanColor::Red,    StickmanColor::Green, StickmanColor::Blue,
                                     StickmanColor::Purple, StickmanColor::Pink,  StickmanColor::Yellow,
                                     StickmanColor::Orange, StickmanColor::White};

// A round badge in the colour: a little crowned head over the colour's symbol.
void DrawTargetBadge(StickmanColor color, engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint,
                     float depth) {
    const engine::SpriteSquare q(rect);
    const glm::vec2 c = q.Centre();
    const float r = q.Side() * 0.5f;
    const engine::Color paint = StickmanPalette::ColorOf(color).Times(tint);
    list.Circle(c, r, engine::Color::White().Times(tint), depth);
    list.Circle(c, r * 0.9f, paint, depth);
    list.Circle(c, r * 0.9f, paint.Times({0.7f, 0.7f, 0.7f, 1.0f}), depth, std::max(1.0f, r * 0.06f));

    // Head with a crown, in the upper half.
    const glm::vec2 head{c.x, c.y + r * 0.22f};
    const float headRadius = r * 0.22f;
    const engine::Color skin = engine::Color::White().Times(tint);
    list.Line({c.x, c.y - r * 0.2f}, head, r * 0.3f, skin, depth);
    list.Circle(head, headRadius, skin, depth);
    const engine::Color gold = engine::Color::FromHex(0xFFC107FF).Times(tint);
    const float w = headRadius * 1.1f;
    const float base = head.y + headRadius * 0.7f;
    const float h = headRadius * 0.9f;
    list.Polygon({{c.x - w, base},
                  {c.x + w, base},
                  {c.x + w * 1.1f, base + h},
                  {c.x + w * 0.45f, base + h * 0.5f},
                  {c.x, base + h * 1.1f},
                  {c.x - w * 0.45f, base + h * 0.5f},
                  {c.x - w * 1.1f, base + h}},
                 gold, depth);

    // The colour's symbol on the body.
    const engine::Color mark = engine::Color::FromHex(0x263238FF).Times(tint);
    SymbolShape::Draw(list, StickmanPalette::SymbolOf(color), {c.x, c.y - r * 0.34f}, r * 0.46f, mark, depth);
}

void DrawCheck(engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint, float depth) {
    const engine::SpriteSquare q(rect);
    const glm::vec2 c = q.Centre();
    const float r = q.Side() * 0.5f;
    list.Circle(c, r, engine::Color::White().Times(tint), depth);
    list.Circle(c, r * 0.86f, engine::Color::FromHex(0x43A047FF).Times(tint), depth);
    list.Polyline(
        {{c.x - r * 0.45f, c.y + r * 0.02f}, {c.x - r * 0.12f, c.y - r * 0.32f}, {c.x + r * 0.48f, c.y + r * 0.36f}},
        r * 0.2f, engine::Color::White().Times(tint), depth);
}

// A hand pointing up with its index finger, the tip at the top centre of the rect.
void DrawHand(engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint, float depth) {
    const engine::SpriteSquare q(rect);
    const float s = q.Side();
    const engine::Color outline = engine::Color::FromHex(0x5D4037FF).Times(tint);
    const engine::Color skin = engine::Color::FromHex(0xFFE0BDFF).Times(tint);
    auto finger = [&](glm::vec2 from, glm::vec2 to, float width) {
        list.Line(from, to, width * s + s * 0.05f, outline, depth);
        list.Line(from, to, width * s, skin, depth);
    };
    list.Rect(q.Box(0.28f - 0.025f, 0.08f - 0.025f, 0.5f, 0.42f), outline, depth, 0.14f * s);
    finger(q.At(0.44f, 0.5f), q.At(0.44f, 0.9f), 0.13f);
    finger(q.At(0.58f, 0.45f), q.At(0.58f, 0.58f), 0.12f);
    finger(q.At(0.7f, 0.42f), q.At(0.7f, 0.54f), 0.11f);
    finger(q.At(0.32f, 0.3f), q.At(0.2f, 0.46f), 0.11f);
    list.Rect(q.Box(0.28f, 0.08f, 0.45f, 0.37f), skin, depth, 0.12f * s);
    finger(q.At(0.44f, 0.5f), q.At(0.44f, 0.9f), 0.13f - 0.05f);
    list.Rect(q.Box(0.3f, 0.0f, 0.41f, 0.1f), engine::Color::FromHex(0x1E88E5FF).Times(tint), depth, 0.03f * s);
}

}  // namespace

void RegisterHudSprites(engine::SpriteRegistry& registry) {
    for (StickmanColor color : kColors) {
        // The colour is captured by value because the stored function is called after this loop
        // has ended.
        registry.Register("target_" + std::string(StickmanColorName(color)),
                          [color](engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint,
                                  float depth) { DrawTargetBadge(color, list, rect, tint, depth); });
    }
    registry.Register("check", DrawCheck);
    registry.Register("hand", DrawHand);
}

// Fills the shared registry; the other overload serves a caller that has its own.
void RegisterHudSprites() { RegisterHudSprites(engine::SpriteRegistry::Shared()); }

}  // namespace Veltrasko
