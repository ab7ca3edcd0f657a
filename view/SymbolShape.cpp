#include "view/SymbolShape.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"

namespace Veltrasko {

namespace {

constexpr float kTau = 6.2831853f;

// `corners` points on a circle of `radius`, the first at `startAngle` (radians, from +x).
std::vector<glm::vec2> RegularPolygon(const glm::vec2& center, float radius, int corners, float startAngle) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < corners; ++i) {
        const float angle = startAngle + kTau * static_cast<float>(i) / static_cast<float>(corners);
        points.emplace_back(center.x + std::cos(angle) * radius, center.y + std::sin(angle) * radius);
    }
    return points;
}

// Alternates outer and inner points every 36 degrees from the top, so even indexes are the five
// tips and odd ones the notches between them.
std::vector<glm::vec2> Star(const glm::vec2& center, float outer, float inner) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = kTau / 4.0f + kTau * static_cast<float>(i) / 10.0f;
        const float radius = (i % 2 == 0) ? outer : inner;
        points.emplace_back(center.x + std::cos(angle) * radius, center.y + std::sin(angle) * radius);
    }
    return points;
}

}  // namespace

void SymbolShape::Draw(engine::DrawList& list, std::string_view symbol, const glm::vec2& center, float size,
                       const engine::Color& color, float depth) {
    // Each mark is one bold silhouette filling most of its square, so at ten pixels across the
    // marks still differ by whole rows and columns of pixels: round, square corners, one point up,
    // points up and down, two lobes, five points, one flat band, two crossed strokes.
    const float r = size * 0.5f;
    if (symbol == "circle") {
        list.Circle(center, r * 0.9f, color, depth);
    } else if (symbol == "square") {
        const float side = r * 1.64f;
        list.Rect({center.x - side * 0.5f, center.y - side * 0.5f, side, side}, color, depth, side * 0.06f);
    } else if (symbol == "triangle") {
        list.Polygon(RegularPolygon(center - glm::vec2(0, r * 0.2f), r * 1.1f, 3, kTau / 4.0f), color, depth);
    } else if (symbol == "diamond") {
        list.Polygon({{center.x, center.y + r},
                      {center.x + r * 0.72f, center.y},
                      {center.x, center.y - r},
                      {center.x - r * 0.72f, center.y}},
                     color, depth);
    } else if (symbol == "heart") {
        const float lobe = r * 0.48f;
        list.Circle({center.x - lobe * 0.92f, center.y + lobe * 0.6f}, lobe, color, depth);
        list.Circle({center.x + lobe * 0.92f, center.y + lobe * 0.6f}, lobe, color, depth);
        list.Polygon({{center.x - r * 0.9f, center.y + lobe * 0.4f},
                      {center.x + r * 0.9f, center.y + lobe * 0.4f},
                      {center.x, center.y - r * 0.95f}},
                     color, depth);
    } else if (symbol == "star") {
        list.Polygon(Star(center, r * 1.05f, r * 0.42f), color, depth);
    } else if (symbol == "bar") {
        const float width = r * 1.9f;
        const float height = r * 0.72f;
        list.Rect({center.x - width * 0.5f, center.y - height * 0.5f, width, height}, color, depth, height * 0.2f);
    } else if (symbol == "cross") {
        const float arm = r * 0.66f;
        const float width = r * 0.5f;
        list.Line({center.x - arm, center.y - arm}, {center.x + arm, center.y + arm}, width, color, depth);
        list.Line({center.x - arm, center.y + arm}, {center.x + arm, center.y - arm}, width, color, depth);
    } else {
        engine::Log::Warning("[SymbolShape] Unknown symbol '" + std::string(symbol) + "'");
        list.Circle(center, r * 0.3f, color, depth);
    }
}

}  // namespace Veltrasko
