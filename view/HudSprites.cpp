#include "view/HudSprites.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SpriteRegistry.h"
#include "puzzle/content/StickmanColor.h"
#include "view/StickmanPalette.h"
#include "view/SymbolShape.h"

namespace Veltrasko {

namespace {

constexpr StickmanColor kColors[] = {StickmanColor::Red,    StickmanColor::Green, StickmanColor::Blue,
                                     StickmanColor::Purple, StickmanColor::Pink,  StickmanColor::Yellow,
                                     StickmanColor::Orange, StickmanColor::White};

engine::Color Shade(const engine::Color& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

engine::Color Tinted(const engine::Color& color, const engine::Color& tint) {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

// The largest square centred in `rect`: x, y of its centre and its side.
glm::vec3 Square(const glm::vec4& rect) {
    const float side = std::min(rect.z, rect.w);
    return {rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f, side};
}

// A round badge in the colour: a little crowned head over the colour's symbol.
void DrawTargetBadge(StickmanColor color, engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint,
                     float depth) {
    const glm::vec3 sq = Square(rect);
    const glm::vec2 c{sq.x, sq.y};
    const float r = sq.z * 0.5f;
    const engine::Color paint = Tinted(StickmanPalette::ColorOf(color), tint);
    list.Circle(c, r, Tinted(engine::Color::White(), tint), depth);
    list.Circle(c, r * 0.9f, paint, depth);
    list.Circle(c, r * 0.9f, Shade(paint, 0.7f), depth, std::max(1.0f, r * 0.06f));

    // Head with a crown, in the upper half.
    const glm::vec2 head{c.x, c.y + r * 0.22f};
    const float headRadius = r * 0.22f;
    const engine::Color skin = Tinted(engine::Color::White(), tint);
    list.Line({c.x, c.y - r * 0.2f}, head, r * 0.3f, skin, depth);
    list.Circle(head, headRadius, skin, depth);
    const engine::Color gold = Tinted(engine::Color::FromHex(0xFFC107FF), tint);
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
    const engine::Color mark = Tinted(engine::Color::FromHex(0x263238FF), tint);
    SymbolShape::Draw(list, StickmanPalette::SymbolOf(color), {c.x, c.y - r * 0.34f}, r * 0.46f, mark, depth);
}

void DrawCheck(engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint, float depth) {
    const glm::vec3 sq = Square(rect);
    const glm::vec2 c{sq.x, sq.y};
    const float r = sq.z * 0.5f;
    list.Circle(c, r, Tinted(engine::Color::White(), tint), depth);
    list.Circle(c, r * 0.86f, Tinted(engine::Color::FromHex(0x43A047FF), tint), depth);
    list.Polyline(
        {{c.x - r * 0.45f, c.y + r * 0.02f}, {c.x - r * 0.12f, c.y - r * 0.32f}, {c.x + r * 0.48f, c.y + r * 0.36f}},
        r * 0.2f, Tinted(engine::Color::White(), tint), depth);
}

// A hand pointing up with its index finger, the tip at the top centre of the rect.
void DrawHand(engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint, float depth) {
    const glm::vec3 sq = Square(rect);
    const float s = sq.z;
    const glm::vec2 o{sq.x - s * 0.5f, sq.y - s * 0.5f};
    auto at = [&](float x, float y) { return glm::vec2(o.x + x * s, o.y + y * s); };
    const engine::Color outline = Tinted(engine::Color::FromHex(0x5D4037FF), tint);
    const engine::Color skin = Tinted(engine::Color::FromHex(0xFFE0BDFF), tint);
    auto finger = [&](glm::vec2 from, glm::vec2 to, float width) {
        list.Line(from, to, width * s + s * 0.05f, outline, depth);
        list.Line(from, to, width * s, skin, depth);
    };
    list.Rect({o.x + 0.28f * s - 0.025f * s, o.y + 0.08f * s - 0.025f * s, 0.5f * s, 0.42f * s}, outline, depth,
              0.14f * s);
    finger(at(0.44f, 0.5f), at(0.44f, 0.9f), 0.13f);
    finger(at(0.58f, 0.45f), at(0.58f, 0.58f), 0.12f);
    finger(at(0.7f, 0.42f), at(0.7f, 0.54f), 0.11f);
    finger(at(0.32f, 0.3f), at(0.2f, 0.46f), 0.11f);
    list.Rect({o.x + 0.28f * s, o.y + 0.08f * s, 0.45f * s, 0.37f * s}, skin, depth, 0.12f * s);
    finger(at(0.44f, 0.5f), at(0.44f, 0.9f), 0.13f - 0.05f);
    list.Rect({o.x + 0.3f * s, o.y + 0.0f * s, 0.41f * s, 0.1f * s}, Tinted(engine::Color::FromHex(0x1E88E5FF), tint),
              depth, 0.03f * s);
}

}  // namespace

void RegisterHudSprites(engine::SpriteRegistry& registry) {
    for (StickmanColor color : kColors) {
        registry.Register("target_" + std::string(StickmanColorName(color)),
                          [color](engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint,
                                  float depth) { DrawTargetBadge(color, list, rect, tint, depth); });
    }
    registry.Register("check", DrawCheck);
    registry.Register("hand", DrawHand);
}

void RegisterHudSprites() { RegisterHudSprites(engine::SpriteRegistry::Shared()); }

}  // namespace Veltrasko
