#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace engine {

// Horizontal and vertical placement of text inside its box.
enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// One thing to draw. Coordinates are screen pixels with the origin at the
// bottom-left and y up, like the rest of the engine; the back end flips them.
struct DrawCommand {
    enum class Kind {
        Rect,       // filled rectangle `rect` (x, y, w, h), corners rounded by `radius`
        Circle,     // filled disc at `a` with `radius`; with `thickness` > 0 only its ring
        Line,       // from `a` to `b`, `thickness` wide, round caps
        Polygon,    // filled convex or concave simple polygon through `points`
        Polyline,   // open line through `points`, `thickness` wide, round joins
        HoledRect,  // `rect` filled except a hole from `a` to `b` (lower-left, upper-right) rounded by
                    // `radius`; the fill fades in over `thickness` (at least a pixel) outside the hole
        Sprite,     // the named picture `name` stretched over `rect`, tinted by `color`
        Text,       // `text` in `rect`, `fontSize` pixels high, aligned, optionally bold
        PushClip,   // from here on only `rect` is drawn (intersected with the current clip)
        PopClip,    // back to the clip before the matching PushClip
    };

    Kind kind = Kind::Rect;
    float depth = 0.0f;  // lower depths are drawn first; equal depths keep their order
    Color color = Color::White();
    glm::vec4 rect{0.0f};  // x, y, width, height
    glm::vec2 a{0.0f};
    glm::vec2 b{0.0f};
    float radius = 0.0f;
    float thickness = 0.0f;
    std::vector<glm::vec2> points;
    std::string name;  // sprite name
    std::string text;
    float fontSize = 0.0f;
    bool bold = false;
    bool wrap = false;  // Text: lines longer than the rectangle break between words
    // Text: how much a scaled parent shrinks it. The lines are broken and spaced as if unscaled
    // (in a rectangle `rect.z / textScale` wide, at `fontSize / textScale`) and then drawn
    // shrunk by it, so a popup scaling in keeps its lines instead of re-wrapping every frame.
    float textScale = 1.0f;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    // Non-zero for a command of a static layer (DrawList::BeginStaticLayer): its layer's id mixed
    // with everything the layer drew this frame, so it changes exactly when the layer's pixels may.
    uint64_t staticLayer = 0;
};

// The frame's drawing, built by whatever shows something and executed by the
// back end. Tests look at it; the window draws the same list.
class DrawList {
public:
    // ---- Building ------------------------------------------------------------
    void Rect(const glm::vec4& rect, const Color& color, float depth, float radius = 0.0f);
    void Circle(const glm::vec2& center, float radius, const Color& color, float depth, float ringThickness = 0.0f);
    void Line(const glm::vec2& from, const glm::vec2& to, float thickness, const Color& color, float depth);
    void Polygon(std::vector<glm::vec2> points, const Color& color, float depth);
    void Polyline(std::vector<glm::vec2> points, float thickness, const Color& color, float depth);
    // One shape, so its soft rim has no joins: `hole` is x, y, width, height like `rect`.
    void HoledRect(const glm::vec4& rect, const glm::vec4& hole, float holeRadius, float softness, const Color& color,
                   float depth);
    void Sprite(const std::string& name, const glm::vec4& rect, const Color& tint, float depth);
    void Text(const std::string& text, const glm::vec4& rect, float fontSize, const Color& color, float depth,
              TextAlign align = TextAlign::Left, TextVAlign valign = TextVAlign::Top, bool bold = false,
              bool wrap = false, float textScale = 1.0f);
    void PushClip(const glm::vec4& rect, float depth);
    void PopClip(float depth);
    void Add(DrawCommand command);

    // ---- Static layers -----------------------------------------------------------
    // The commands added from BeginStaticLayer to EndStaticLayer are one static layer: what
    // they draw stays the same from frame to frame until the camera, the screen or the layer's
    // content changes. EndStaticLayer gives each of them the layer's key (`id` mixed with a
    // hash of all the commands), so a back end may keep the layer's pixels and draw them again
    // while the key stays the same. Layers do not nest; a second Begin ends the first.
    void BeginStaticLayer(uint64_t id);
    void EndStaticLayer();
    // The key of the commands from `first` on, as EndStaticLayer computes it.
    static uint64_t LayerKey(uint64_t id, const DrawCommand* first, size_t count);

    // ---- Reading ---------------------------------------------------------------
    const std::vector<DrawCommand>& Commands() const { return commands; }
    // The commands in drawing order: by depth, ties in the order they were added.
    std::vector<const DrawCommand*> Sorted() const;
    size_t Size() const { return commands.size(); }
    void Clear() {
        commands.clear();
        layerOpen = false;
    }

private:
    std::vector<DrawCommand> commands;
    bool layerOpen = false;
    uint64_t layerId = 0;
    size_t layerStart = 0;
};

}  // namespace engine
