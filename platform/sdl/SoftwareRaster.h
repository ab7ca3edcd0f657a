#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace platform {

// Draws anti-aliased shapes into a 32-bit pixel buffer that the caller owns, for
// machines without a GPU. Pixels are 0xAARRGGBB with premultiplied alpha, rows
// from the top; pixel (x, y) covers [x, x + 1) × [y, y + 1), so coordinates are
// pixels with y down. Colours are given straight (not premultiplied) and blended
// source-over. Edges are soft over one pixel, like the accelerated renderer's
// feathered rims: discs, rings, rounded rectangles from their signed distance,
// polygons and strokes from their exact area in each pixel.
class SoftwareRaster {
public:
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) × [y0, y1)
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
        friend bool operator==(const Box&, const Box&) = default;
    };
    enum class GlyphFormat {
        Alpha8,  // one coverage byte per pixel
        Argb32,  // 0xAARRGGBB, straight alpha
    };

    // ---- Target ----------------------------------------------------------------
    // Draws into `pixels` (width × height, `pitch` pixels from one row to the next) from now
    // on and empties the clip stack; a null buffer or a non-positive size draws nothing.
    void Target(uint32_t* pixels, int width, int height, int pitch);
    int Width() const { return width; }
    int Height() const { return height; }
    // Every pixel of the target becomes `color`, whatever the clip.
    void Clear(const engine::Color& color);

    // ---- Clipping --------------------------------------------------------------
    // From here on only pixels inside `box` and the current clip are drawn.
    void PushClip(const Box& box);
    // Back to the clip before the matching PushClip; nothing when none is pushed.
    void PopClip();
    // The pixels that may be drawn now: the target intersected with every pushed clip.
    Box Clip() const { return clip; }

    // ---- Shapes ----------------------------------------------------------------
    // `rect` is x, y (top-left), width, height; corners rounded by `radius` (clamped to half the short side).
    void FillRect(const glm::vec4& rect, float radius, const engine::Color& color);
    void FillDisc(glm::vec2 center, float radius, const engine::Color& color);
    // The disc of `outer` without the disc of `inner`.
    void FillRing(glm::vec2 center, float outer, float inner, const engine::Color& color);
    // A line `thickness` wide with round caps.
    void FillCapsule(glm::vec2 from, glm::vec2 to, float thickness, const engine::Color& color);
    // A simple polygon, concave allowed, either winding; overlaps of a self-crossing one count once.
    void FillPolygon(const std::vector<glm::vec2>& points, const engine::Color& color);
    // An open line through two or more `points`, round caps and joins; where it overlaps itself it is blended once.
    void StrokePolyline(const std::vector<glm::vec2>& points, float thickness, const engine::Color& color);
    // The pixels of `rect` (rounded out to whole pixels) except a hole `hole` (x, y top-left, width, height)
    // with corners rounded by `holeRadius`; outside the hole the colour fades in over `softness` pixels
    // (at least one) by RimAlpha, so the rim is one smooth ramp.
    void FillHoledRect(const glm::vec4& rect, const glm::vec4& hole, float holeRadius, float softness,
                       const engine::Color& color);
    // How much of a holed rectangle's colour lies `distance` pixels outside its hole: 0 at the hole's
    // edge, 1 from `softness` on, eased in and out between; the accelerated renderer follows the same curve.
    static float RimAlpha(float distance, float softness);

    // ---- Images ----------------------------------------------------------------
    // Blends an image with its top-left at pixel (x, y), multiplied by `tint` (colour and
    // alpha); `pitchBytes` from one of its rows to the next.
    void BlitGlyph(const void* image, int imageWidth, int imageHeight, int pitchBytes, GlyphFormat format, int x, int y,
                   const engine::Color& tint);

private:
    struct Paint {
        uint32_t premultiplied = 0;
        bool opaque = false;
    };
    struct Edge {
        float x0, y0, x1, y1;  // top end first
        float direction;       // +1 when the outline runs down here, -1 up
    };
    struct Span {
        int from, to;  // inclusive cells
    };

    static Paint MakePaint(const engine::Color& color);
    void FillRoundedBox(glm::vec2 center, glm::vec2 half, float radius, const engine::Color& color);
    void AddEdge(glm::vec2 a, glm::vec2 b);
    void AddCapsuleOutline(glm::vec2 from, glm::vec2 to, float radius);
    void FillEdges(const engine::Color& color);
    void AccumulateSegment(double xa, double xb, double height, double right);
    void AccumulateCells(float xa, float xb, float height);

    uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    Box clip;
    std::vector<Box> clips;
    // Scratch kept between shapes so drawing does not allocate once warmed up.
    std::vector<Edge> edges;
    std::vector<const Edge*> active;
    std::vector<float> cells;
    std::vector<Span> spans;
};

}  // namespace platform
