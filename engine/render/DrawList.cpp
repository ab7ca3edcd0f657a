#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>

namespace engine {

void DrawList::Add(DrawCommand command) { commands.push_back(std::move(command)); }

void DrawList::Rect(const glm::vec4& rect, const Color& color, float depth, float radius) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Rect;
    c.rect = rect;
    c.color = color;
    c.depth = depth;
    c.radius = radius;
    Add(std::move(c));
}

void DrawList::Circle(const glm::vec2& center, float radius, const Color& color, float depth, float ringThickness) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Circle;
    c.a = center;
    c.radius = radius;
    c.thickness = ringThickness;
    c.color = color;
    c.depth = depth;
    Add(std::move(c));
}

void DrawList::Line(const glm::vec2& from, const glm::vec2& to, float thickness, const Color& color, float depth) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Line;
    c.a = from;
    c.b = to;
    c.thickness = thickness;
    c.color = color;
    c.depth = depth;
    Add(std::move(c));
}

void DrawList::Polygon(std::vector<glm::vec2> points, const Color& color, float depth) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Polygon;
    // The points come by value and are moved on, so a caller passing a temporary pays for no copy.
    c.points = std::move(points);
    c.color = color;
    c.depth = depth;
    Add(std::move(c));
}

void DrawList::Polyline(std::vector<glm::vec2> points, float thickness, const Color& color, float depth) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Polyline;
    c.points = std::move(points);
    c.thickness = thickness;
    c.color = color;
    c.depth = depth;
    Add(std::move(c));
}

void DrawList::HoledRect(const glm::vec4& rect, const glm::vec4& hole, float holeRadius, float softness,
                         const Color& color, float depth) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::HoledRect;
    c.rect = rect;
    // The hole arrives as position and size but is stored as two corners: (10, 20, 30, 40) becomes
    // a = (10, 20) and b = (40, 60).
    c.a = {hole.x, hole.y};
    c.b = {hole.x + hole.z, hole.y + hole.w};
    c.radius = holeRadius;
    c.thickness = softness;
    c.color = color;
    c.depth = depth;
    Add(std::move(c));
}

// No lookup happens here; the name is just recorded for the back end.
void DrawList::Sprite(const std::string& name, const glm::vec4& rect, const Color& tint, float depth) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.name = name;
    c.rect = rect;
    c.color = tint;
    c.depth = depth;
    Add(std::move(c));
}

void DrawList::Text(const std::string& text, const glm::vec4& rect, float fontSize, const Color& color, float depth,
                    TextAlign align, TextVAlign valign, bool bold, bool wrap, float textScale) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text = text;
    c.rect = rect;
    c.fontSize = fontSize;
    c.color = color;
    c.depth = depth;
    c.align = align;
    c.valign = valign;
    c.bold = bold;
    c.wrap = wrap;
    // The rectangle and font size are stored already shrunk, and this lets the layout divide the
    // scale out again: at 0.5, a box 100 wide with size 10 breaks lines as if 200 wide with size
    // 20.
    c.textScale = textScale;
    Add(std::move(c));
}

// Clips are sorted along with the shapes, so a shape is clipped only if it sorts after this
// command and before its PopClip. With a push at depth 1, a shape at depth 0 is drawn unclipped.
void DrawList::PushClip(const glm::vec4& rect, float depth) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::PushClip;
    c.rect = rect;
    c.depth = depth;
    Add(std::move(c));
}

// Needs a depth no lower than the clipped shapes and, on a tie, must be added after them.
void DrawList::PopClip(float depth) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::PopClip;
    c.depth = depth;
    Add(std::move(c));
}

namespace {

// FNV-1a, 64 bits.
struct Hasher {
    uint64_t value = 1469598103934665603ull;
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value ^= bytes[i];
            value *= 1099511628211ull;
        }
    }
    template <typename T>
    void Plain(const T& thing) {
        Bytes(&thing, sizeof thing);
    }
};

}  // namespace

uint64_t DrawList::LayerKey(uint64_t id, const DrawCommand* first, size_t count) {
    Hasher hash;
    hash.Plain(id);
    hash.Plain(count);
    for (size_t i = 0; i < count; ++i) {
        const DrawCommand& c = first[i];
        hash.Plain(c.kind);
        hash.Plain(c.depth);
        hash.Plain(c.color);
        hash.Plain(c.rect);
        hash.Plain(c.a);
        hash.Plain(c.b);
        hash.Plain(c.radius);
        hash.Plain(c.thickness);
        hash.Plain(c.points.size());
        if (!c.points.empty()) hash.Bytes(c.points.data(), c.points.size() * sizeof(glm::vec2));
        hash.Plain(c.name.size());
        hash.Bytes(c.name.data(), c.name.size());
        hash.Plain(c.text.size());
        hash.Bytes(c.text.data(), c.text.size());
        hash.Plain(c.fontSize);
        const unsigned char flags[] = {static_cast<unsigned char>(c.bold), static_cast<unsigned char>(c.wrap),
                                       static_cast<unsigned char>(c.align), static_cast<unsigned char>(c.valign)};
        hash.Bytes(flags, sizeof flags);
        hash.Plain(c.textScale);
    }
    return hash.value == 0 ? 1 : hash.value;  // zero means "not in a layer"
}

void DrawList::BeginStaticLayer(uint64_t id) {
    if (layerOpen) EndStaticLayer();
    layerOpen = true;
    layerId = id;
    layerStart = commands.size();
}

void DrawList::EndStaticLayer() {
    if (!layerOpen) return;
    layerOpen = false;
    const size_t count = commands.size() - layerStart;
    if (count == 0) return;
    const uint64_t key = LayerKey(layerId, commands.data() + layerStart, count);
    for (size_t i = layerStart; i < commands.size(); ++i) commands[i].staticLayer = key;
}

// Sorting pointers avoids copying strings and point lists and leaves the added order intact. The
// pointers hold only until the list is next changed, as Add can move the storage.
std::vector<const DrawCommand*> DrawList::Sorted() const {
    std::vector<const DrawCommand*> sorted;
    sorted.reserve(commands.size());
    for (const auto& command : commands) sorted.push_back(&command);
    // Stability keeps a PushClip ahead of shapes added after it at the same depth. Depths must not
    // be NaN, which has no consistent order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const DrawCommand* x, const DrawCommand* y) { return x->depth < y->depth; });
    return sorted;
}

}  // namespace engine
