#include "platform/sdl/SoftwareRaster.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;
// Coverage below this leaves a pixel alone, above one minus it counts as full.
constexpr float kCoverageEpsilon = 1.0f / 512.0f;

// Both 8-bit lanes of 0x00XX00YY times k / 255, rounded.
inline uint32_t ScaleLanes(uint32_t lanes, uint32_t k) {
    uint32_t v = (lanes & 0x00FF00FFu) * k + 0x00800080u;
    return ((v + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// A premultiplied pixel times k / 255.
inline uint32_t Scale(uint32_t pixel, uint32_t k) { return ScaleLanes(pixel, k) | (ScaleLanes(pixel >> 8, k) << 8); }

// Source-over of a premultiplied source onto a premultiplied destination.
inline uint32_t Over(uint32_t dst, uint32_t src) { return src + Scale(dst, 255u - (src >> 24)); }

inline uint32_t CoverageByte(float coverage) {
    return static_cast<uint32_t>(std::clamp(coverage, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Blends `paint` over one pixel at `coverage` (0..1).
inline void Plot(uint32_t& pixel, uint32_t premultiplied, bool opaque, float coverage) {
    const uint32_t k = CoverageByte(coverage);
    if (k == 0) return;
    if (k == 255 && opaque) {
        pixel = premultiplied;
    } else {
        pixel = Over(pixel, k == 255 ? premultiplied : Scale(premultiplied, k));
    }
}

// Eight stores at a time, which the compiler turns into vector stores; a plain fill loop stays scalar at -O2.
inline void Store(uint32_t* out, int count, uint32_t value) {
    for (; count >= 8; count -= 8, out += 8) {
        out[0] = value, out[1] = value, out[2] = value, out[3] = value;
        out[4] = value, out[5] = value, out[6] = value, out[7] = value;
    }
    for (; count > 0; --count) *out++ = value;
}

inline void FillRun(uint32_t* row, int from, int to, uint32_t premultiplied, bool opaque) {
    if (to <= from) return;
    if (opaque) {
        Store(row + from, to - from, premultiplied);
        return;
    }
    const uint32_t keep = 255u - (premultiplied >> 24);
    for (int x = from; x < to; ++x) row[x] = premultiplied + Scale(row[x], keep);
}

// `v` as an int inside [lo, hi]; NaN goes to `lo`.
inline int ClampToInt(double v, int lo, int hi) {
    if (!(v > lo)) return lo;
    if (v >= hi) return hi;
    return static_cast<int>(v);
}

inline bool Finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Half the width at height `dy` from the middle of a rounded box of half size `half` and corner `radius`;
// negative when the row misses it.
inline float RowHalfWidth(float dy, glm::vec2 half, float radius) {
    if (half.x <= 0.0f || half.y <= 0.0f || dy > half.y) return -1.0f;
    const float straight = half.y - radius;
    if (dy <= straight) return half.x;
    const float e = dy - straight;
    return half.x - radius + std::sqrt(std::max(0.0f, radius * radius - e * e));
}

// How many chords an arc of `sweep` radians needs to stray at most ~0.05 px from its circle.
int ArcSteps(float radius, float sweep) {
    const float step = 2.0f * std::acos(std::max(0.0f, 1.0f - 0.05f / std::max(radius, 0.05f)));
    return std::clamp(static_cast<int>(std::ceil(sweep / std::max(step, 1e-3f))), 2, 96);
}

}  // namespace

// ---- Target ------------------------------------------------------------------

void SoftwareRaster::Target(uint32_t* target, int targetWidth, int targetHeight, int targetPitch) {
    const bool usable = target && targetWidth > 0 && targetHeight > 0 && targetPitch >= targetWidth;
    pixels = usable ? target : nullptr;
    width = usable ? targetWidth : 0;
    height = usable ? targetHeight : 0;
    pitch = usable ? targetPitch : 0;
    clips.clear();
    clip = {0, 0, width, height};
}

void SoftwareRaster::Clear(const engine::Color& color) {
    const uint32_t value = MakePaint(color).premultiplied;
    for (int y = 0; y < height; ++y) Store(pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch), width, value);
}

// ---- Clipping ----------------------------------------------------------------

void SoftwareRaster::PushClip(const Box& box) {
    clips.push_back(clip);
    clip = {std::max(clip.x0, box.x0), std::max(clip.y0, box.y0), std::min(clip.x1, box.x1), std::min(clip.y1, box.y1)};
    if (clip.Empty()) clip = {0, 0, 0, 0};
}

void SoftwareRaster::PopClip() {
    if (clips.empty()) return;
    clip = clips.back();
    clips.pop_back();
}

// ---- Shapes ------------------------------------------------------------------

SoftwareRaster::Paint SoftwareRaster::MakePaint(const engine::Color& color) {
    const uint32_t a = engine::Color::ToByte(color.a);
    const uint32_t straight = (static_cast<uint32_t>(engine::Color::ToByte(color.r)) << 16) |
                              (static_cast<uint32_t>(engine::Color::ToByte(color.g)) << 8) |
                              engine::Color::ToByte(color.b);
    return {(a << 24) | Scale(straight, a), a == 255};
}

void SoftwareRaster::FillRect(const glm::vec4& rect, float radius, const engine::Color& color) {
    if (!(rect.z > 0.0f && rect.w > 0.0f) || !std::isfinite(rect.x) || !std::isfinite(rect.y)) return;
    const glm::vec2 half(rect.z * 0.5f, rect.w * 0.5f);
    const float r = std::isfinite(radius) ? std::clamp(radius, 0.0f, std::min(half.x, half.y)) : 0.0f;
    FillRoundedBox({rect.x + half.x, rect.y + half.y}, half, r, color);
}

void SoftwareRaster::FillDisc(glm::vec2 center, float radius, const engine::Color& color) {
    if (!(radius > 0.0f)) return;
    FillRoundedBox(center, {radius, radius}, radius, color);
}

// A disc is the rounded box whose corners meet, so both go through here. Rows are cut into
// the part surely inside (filled as a run) and the soft edges, whose coverage comes from the
// signed distance at the pixel centre: clamp(0.5 - d), the one-pixel ramp of a feathered rim.
void SoftwareRaster::FillRoundedBox(glm::vec2 center, glm::vec2 half, float radius, const engine::Color& color) {
    if (!pixels || clip.Empty() || !Finite(center) || !Finite(half) || !(color.a > 0.0f)) return;
    const Paint paint = MakePaint(color);
    if ((paint.premultiplied >> 24) == 0) return;
    const int y0 = ClampToInt(std::floor(static_cast<double>(center.y) - half.y - 0.5), clip.y0, clip.y1);
    const int y1 = ClampToInt(std::ceil(static_cast<double>(center.y) + half.y + 0.5), clip.y0, clip.y1);
    const glm::vec2 core = half - glm::vec2(radius);
    const glm::vec2 outerHalf = half + glm::vec2(0.5f), innerHalf = half - glm::vec2(0.5f);
    const float outerRadius = radius + 0.5f, innerRadius = std::max(0.0f, radius - 0.5f);
    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        const float dy = std::abs(py - center.y);
        const float outer = RowHalfWidth(dy, outerHalf, outerRadius);
        if (outer < 0.0f) continue;
        uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
        const int xo0 = ClampToInt(std::floor(static_cast<double>(center.x) - outer), clip.x0, clip.x1);
        const int xo1 = ClampToInt(std::ceil(static_cast<double>(center.x) + outer), clip.x0, clip.x1);
        // Pixels whose centres lie at least half a pixel inside are wholly covered.
        const float inner = RowHalfWidth(dy, innerHalf, innerRadius);
        int xi0 = xo1, xi1 = xo1;
        if (inner >= 0.0f) {
            xi0 = std::clamp(ClampToInt(std::ceil(static_cast<double>(center.x) - inner - 0.5), clip.x0, clip.x1), xo0,
                             xo1);
            xi1 = std::clamp(
                ClampToInt(std::floor(static_cast<double>(center.x) + inner - 0.5) + 1.0, clip.x0, clip.x1), xi0, xo1);
        }
        const float qy = dy - core.y;
        auto edge = [&](int from, int to) {
            for (int x = from; x < to; ++x) {
                const float qx = std::abs(static_cast<float>(x) + 0.5f - center.x) - core.x;
                const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                const float distance = outside + std::min(std::max(qx, qy), 0.0f) - radius;
                Plot(row[x], paint.premultiplied, paint.opaque, 0.5f - distance);
            }
        };
        edge(xo0, xi0);
        FillRun(row, xi0, xi1, paint.premultiplied, paint.opaque);
        edge(xi1, xo1);
    }
}

void SoftwareRaster::FillRing(glm::vec2 center, float outer, float inner, const engine::Color& color) {
    if (!pixels || clip.Empty() || !Finite(center) || !(outer > 0.0f) || !(color.a > 0.0f)) return;
    if (!(inner > 0.0f)) return FillDisc(center, outer, color);
    if (inner >= outer) return;
    const Paint paint = MakePaint(color);
    if ((paint.premultiplied >> 24) == 0) return;
    const int y0 = ClampToInt(std::floor(static_cast<double>(center.y) - outer - 0.5), clip.y0, clip.y1);
    const int y1 = ClampToInt(std::ceil(static_cast<double>(center.y) + outer + 0.5), clip.y0, clip.y1);
    const float holeRadius = inner - 0.5f;
    for (int y = y0; y < y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - center.y;
        const float reach = outer + 0.5f;
        if (std::abs(dy) >= reach) continue;
        const float halfWidth = std::sqrt(reach * reach - dy * dy);
        const int xo0 = ClampToInt(std::floor(static_cast<double>(center.x) - halfWidth), clip.x0, clip.x1);
        const int xo1 = ClampToInt(std::ceil(static_cast<double>(center.x) + halfWidth), clip.x0, clip.x1);
        // Pixels well inside the hole are skipped without any distance maths.
        int hole0 = xo1, hole1 = xo1;
        if (holeRadius > 0.0f && std::abs(dy) < holeRadius) {
            const float holeHalf = std::sqrt(holeRadius * holeRadius - dy * dy);
            hole0 = std::clamp(ClampToInt(std::ceil(static_cast<double>(center.x) - holeHalf - 0.5), clip.x0, clip.x1),
                               xo0, xo1);
            hole1 = std::clamp(
                ClampToInt(std::floor(static_cast<double>(center.x) + holeHalf - 0.5) + 1.0, clip.x0, clip.x1), hole0,
                xo1);
        }
        uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
        for (int x = xo0; x < xo1; ++x) {
            if (x == hole0 && hole1 > hole0) {
                x = hole1 - 1;
                continue;
            }
            const float distance = std::hypot(static_cast<float>(x) + 0.5f - center.x, dy);
            const float coverage = std::min(0.5f - (distance - outer), 0.5f - (inner - distance));
            Plot(row[x], paint.premultiplied, paint.opaque, coverage);
        }
    }
}

void SoftwareRaster::FillCapsule(glm::vec2 from, glm::vec2 to, float thickness, const engine::Color& color) {
    if (!(thickness > 0.0f) || !Finite(from) || !Finite(to)) return;
    edges.clear();
    AddCapsuleOutline(from, to, thickness * 0.5f);
    FillEdges(color);
}

void SoftwareRaster::StrokePolyline(const std::vector<glm::vec2>& points, float thickness, const engine::Color& color) {
    if (!(thickness > 0.0f) || points.size() < 2) return;
    for (const glm::vec2& p : points) {
        if (!Finite(p)) return;
    }
    // Every capsule winds the same way, so where they overlap (the joins) the non-zero
    // union covers the pixel once instead of blending it twice.
    edges.clear();
    for (size_t i = 0; i + 1 < points.size(); ++i) AddCapsuleOutline(points[i], points[i + 1], thickness * 0.5f);
    FillEdges(color);
}

void SoftwareRaster::FillPolygon(const std::vector<glm::vec2>& points, const engine::Color& color) {
    if (points.size() < 3) return;
    for (const glm::vec2& p : points) {
        if (!Finite(p)) return;
    }
    edges.clear();
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) AddEdge(points[j], points[i]);
    FillEdges(color);
}

float SoftwareRaster::RimAlpha(float distance, float softness) {
    const float t = std::clamp(distance / std::max(1.0f, softness), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void SoftwareRaster::FillHoledRect(const glm::vec4& rect, const glm::vec4& hole, float holeRadius, float softness,
                                   const engine::Color& color) {
    if (!pixels || clip.Empty() || !(color.a > 0.0f) || !(rect.z > 0.0f && rect.w > 0.0f)) return;
    if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.z) || !std::isfinite(rect.w)) return;
    const Paint paint = MakePaint(color);
    if ((paint.premultiplied >> 24) == 0) return;
    const int x0 = ClampToInt(std::floor(static_cast<double>(rect.x)), clip.x0, clip.x1);
    const int x1 = ClampToInt(std::ceil(static_cast<double>(rect.x) + rect.z), clip.x0, clip.x1);
    const int y0 = ClampToInt(std::floor(static_cast<double>(rect.y)), clip.y0, clip.y1);
    const int y1 = ClampToInt(std::ceil(static_cast<double>(rect.y) + rect.w), clip.y0, clip.y1);
    const bool holed = hole.z > 0.0f && hole.w > 0.0f && Finite({hole.x, hole.y}) && Finite({hole.z, hole.w});
    const glm::vec2 half = holed ? glm::vec2(hole.z, hole.w) * 0.5f : glm::vec2(0.0f);
    const glm::vec2 center = holed ? glm::vec2(hole.x, hole.y) + half : glm::vec2(0.0f);
    const float radius = std::isfinite(holeRadius) ? std::clamp(holeRadius, 0.0f, std::min(half.x, half.y)) : 0.0f;
    const float feather = std::max(1.0f, std::isfinite(softness) ? softness : 0.0f);
    const glm::vec2 core = half - glm::vec2(radius);
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
        const float dy = std::abs(static_cast<float>(y) + 0.5f - center.y);
        // Along a row the distance from the hole only grows away from its middle, so the row is
        // plain colour up to where its centres come within `feather` of the hole.
        const float reach = holed ? RowHalfWidth(dy, half + glm::vec2(feather), radius + feather) : -1.0f;
        if (reach < 0.0f) {
            FillRun(row, x0, x1, paint.premultiplied, paint.opaque);
            continue;
        }
        const int rim0 =
            std::clamp(ClampToInt(std::floor(static_cast<double>(center.x) - reach - 0.5) + 1.0, x0, x1), x0, x1);
        const int rim1 =
            std::clamp(ClampToInt(std::ceil(static_cast<double>(center.x) + reach - 0.5), x0, x1), rim0, x1);
        FillRun(row, x0, rim0, paint.premultiplied, paint.opaque);
        const float qy = dy - core.y;
        for (int x = rim0; x < rim1; ++x) {
            const float qx = std::abs(static_cast<float>(x) + 0.5f - center.x) - core.x;
            const float distance =
                std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
            if (distance > 0.0f) Plot(row[x], paint.premultiplied, paint.opaque, RimAlpha(distance, feather));
        }
        FillRun(row, rim1, x1, paint.premultiplied, paint.opaque);
    }
}

void SoftwareRaster::AddEdge(glm::vec2 a, glm::vec2 b) {
    if (a.y == b.y) return;  // horizontal edges change no row's coverage
    const bool down = b.y > a.y;
    const glm::vec2 top = down ? a : b, bottom = down ? b : a;
    edges.push_back({top.x, top.y, bottom.x, bottom.y, down ? 1.0f : -1.0f});
}

void SoftwareRaster::AddCapsuleOutline(glm::vec2 from, glm::vec2 to, float radius) {
    const glm::vec2 delta = to - from;
    const float length = std::hypot(delta.x, delta.y);
    const float heading = length > 1e-4f ? std::atan2(delta.y, delta.x) : 0.0f;
    const int steps = ArcSteps(radius, kPi);
    // Vertices along the arcs sit a little outside the circle so the chords lie as much outside as
    // inside it; the ends of the arcs stay on it so the straight sides keep the exact thickness.
    const float reach = radius * 2.0f / (1.0f + std::cos(kPi / static_cast<float>(2 * steps)));
    glm::vec2 first{0.0f}, previous{0.0f};
    for (int end = 0; end < 2; ++end) {
        const glm::vec2 center = end == 0 ? to : from;
        const float start = heading - kPi * 0.5f + kPi * static_cast<float>(end);
        for (int i = 0; i <= steps; ++i) {
            const float angle = start + kPi * static_cast<float>(i) / static_cast<float>(steps);
            const float distance = (i == 0 || i == steps) ? radius : reach;
            const glm::vec2 point = center + distance * glm::vec2(std::cos(angle), std::sin(angle));
            if (end == 0 && i == 0) {
                first = point;
            } else {
                AddEdge(previous, point);
            }
            previous = point;
        }
    }
    AddEdge(previous, first);
}

// Scanline fill of `edges` with exact area coverage, one row at a time: every edge adds the
// signed area it leaves to its right into `cells`, and a running sum along the row gives each
// pixel's coverage (non-zero, clamped to one). Between the cells an edge touched the sum is
// constant, so those stretches are filled as runs.
void SoftwareRaster::FillEdges(const engine::Color& color) {
    if (!pixels || clip.Empty() || edges.empty() || !(color.a > 0.0f)) return;
    const Paint paint = MakePaint(color);
    if ((paint.premultiplied >> 24) == 0) return;
    float minX = edges[0].x0, maxX = edges[0].x0, minY = edges[0].y0, maxY = edges[0].y1;
    for (const Edge& e : edges) {
        minX = std::min({minX, e.x0, e.x1});
        maxX = std::max({maxX, e.x0, e.x1});
        minY = std::min(minY, e.y0);
        maxY = std::max(maxY, e.y1);
    }
    const int left = ClampToInt(std::floor(minX), clip.x0, clip.x1);
    const int right = ClampToInt(std::ceil(maxX), clip.x0, clip.x1);
    const int top = ClampToInt(std::floor(minY), clip.y0, clip.y1);
    const int bottom = ClampToInt(std::ceil(maxY), clip.y0, clip.y1);
    if (left >= right || top >= bottom) return;
    const int cellCount = right - left;
    cells.assign(static_cast<size_t>(cellCount) + 2, 0.0f);
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    active.clear();
    size_t next = 0;
    for (int y = top; y < bottom; ++y) {
        const double rowTop = y, rowBottom = y + 1.0;
        while (next < edges.size() && edges[next].y0 < rowBottom) active.push_back(&edges[next++]);
        std::erase_if(active, [&](const Edge* e) { return e->y1 <= rowTop; });
        spans.clear();
        for (const Edge* e : active) {
            const double ya = std::max(rowTop, static_cast<double>(e->y0));
            const double yb = std::min(rowBottom, static_cast<double>(e->y1));
            if (yb <= ya) continue;
            // Interpolated in double from the ends so a far-off or nearly flat edge stays finite.
            const double span = static_cast<double>(e->y1) - e->y0;
            const double dx = static_cast<double>(e->x1) - e->x0;
            const double xa = e->x0 + dx * ((ya - e->y0) / span) - left;
            const double xb = e->x0 + dx * ((yb - e->y0) / span) - left;
            AccumulateSegment(xa, xb, (yb - ya) * e->direction, cellCount);
        }
        if (spans.empty()) continue;
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
        uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch) + left;
        float sum = 0.0f;
        int x = 0;
        size_t i = 0;
        while (i < spans.size()) {
            Span merged = spans[i++];
            while (i < spans.size() && spans[i].from <= merged.to + 1) merged.to = std::max(merged.to, spans[i++].to);
            const float run = std::min(1.0f, std::abs(sum));
            if (run > kCoverageEpsilon && merged.from > x) {
                if (run >= 1.0f - kCoverageEpsilon) {
                    FillRun(row, x, merged.from, paint.premultiplied, paint.opaque);
                } else {
                    for (int c = x; c < merged.from; ++c) Plot(row[c], paint.premultiplied, paint.opaque, run);
                }
            }
            for (int c = merged.from; c <= merged.to; ++c) {
                sum += cells[static_cast<size_t>(c)];
                cells[static_cast<size_t>(c)] = 0.0f;
                if (c < cellCount) Plot(row[c], paint.premultiplied, paint.opaque, std::min(1.0f, std::abs(sum)));
            }
            x = merged.to + 1;
        }
        // A closed outline leaves nothing over at the row's end; rounding leftovers are ignored.
    }
}

// Splits a row's piece of an edge where it leaves [0, right], so the part outside lands on
// the border cells and still counts for every pixel to its right.
void SoftwareRaster::AccumulateSegment(double xa, double xb, double h, double right) {
    for (const double border : {0.0, right}) {
        if ((xa < border && xb > border) || (xa > border && xb < border)) {
            const double t = (border - xa) / (xb - xa);
            AccumulateSegment(xa, border, h * t, right);
            AccumulateSegment(border, xb, h * (1.0 - t), right);
            return;
        }
    }
    AccumulateCells(static_cast<float>(std::clamp(xa, 0.0, right)), static_cast<float>(std::clamp(xb, 0.0, right)),
                    static_cast<float>(h));
}

// The signed area a line piece of height `h` leaves to its right, spread over the cells it
// crosses; the last cell carries the rest on to the end of the row.
void SoftwareRaster::AccumulateCells(float xa, float xb, float h) {
    const float x0 = std::min(xa, xb), x1 = std::max(xa, xb);
    const int x0i = static_cast<int>(std::floor(x0));
    const int x1i = static_cast<int>(std::ceil(x1));
    float* cell = cells.data();
    if (x1i <= x0i + 1) {
        const float middle = 0.5f * (x0 + x1) - static_cast<float>(x0i);
        cell[x0i] += h * (1.0f - middle);
        cell[x0i + 1] += h * middle;
        spans.push_back({x0i, x0i + 1});
        return;
    }
    const float slope = 1.0f / (x1 - x0);
    const float x0f = x0 - static_cast<float>(x0i);
    const float firstArea = 0.5f * slope * (1.0f - x0f) * (1.0f - x0f);
    const float x1f = x1 - static_cast<float>(x1i) + 1.0f;
    const float lastArea = 0.5f * slope * x1f * x1f;
    cell[x0i] += h * firstArea;
    if (x1i == x0i + 2) {
        cell[x0i + 1] += h * (1.0f - firstArea - lastArea);
    } else {
        const float second = slope * (1.5f - x0f);
        cell[x0i + 1] += h * (second - firstArea);
        for (int x = x0i + 2; x < x1i - 1; ++x) cell[x] += h * slope;
        const float beforeLast = second + static_cast<float>(x1i - x0i - 3) * slope;
        cell[x1i - 1] += h * (1.0f - beforeLast - lastArea);
    }
    cell[x1i] += h * lastArea;
    spans.push_back({x0i, x1i});
}

// ---- Images ------------------------------------------------------------------

void SoftwareRaster::BlitGlyph(const void* image, int imageWidth, int imageHeight, int pitchBytes, GlyphFormat format,
                               int x, int y, const engine::Color& tint) {
    if (!pixels || !image || clip.Empty() || imageWidth <= 0 || imageHeight <= 0 || !(tint.a > 0.0f)) return;
    const int bytesPerPixel = format == GlyphFormat::Alpha8 ? 1 : 4;
    if (pitchBytes < imageWidth * bytesPerPixel) return;
    const Paint paint = MakePaint(tint);
    const int x0 = std::max(clip.x0, x), x1 = std::min(clip.x1, x + imageWidth);
    const int y0 = std::max(clip.y0, y), y1 = std::min(clip.y1, y + imageHeight);
    const uint32_t tintAlpha = paint.premultiplied >> 24;
    const uint32_t tr = engine::Color::ToByte(tint.r), tg = engine::Color::ToByte(tint.g),
                   tb = engine::Color::ToByte(tint.b);
    for (int py = y0; py < y1; ++py) {
        const auto* source =
            static_cast<const uint8_t*>(image) + static_cast<size_t>(py - y) * static_cast<size_t>(pitchBytes);
        uint32_t* row = pixels + static_cast<size_t>(py) * static_cast<size_t>(pitch);
        for (int px = x0; px < x1; ++px) {
            const int ix = px - x;
            if (format == GlyphFormat::Alpha8) {
                const uint32_t k = source[ix];
                if (k == 0) continue;
                row[px] =
                    (k == 255 && paint.opaque) ? paint.premultiplied : Over(row[px], Scale(paint.premultiplied, k));
                continue;
            }
            uint32_t texel;
            std::copy_n(source + static_cast<size_t>(ix) * 4, 4, reinterpret_cast<uint8_t*>(&texel));
            const uint32_t alpha = Scale(texel >> 24, tintAlpha) & 0xFFu;
            if (alpha == 0) continue;
            const uint32_t tinted = (Scale((texel >> 16) & 0xFFu, tr) << 16) | (Scale((texel >> 8) & 0xFFu, tg) << 8) |
                                    Scale(texel & 0xFFu, tb);
            row[px] = Over(row[px], (alpha << 24) | Scale(tinted, alpha));
        }
    }
}

}  // namespace platform
