#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace platform {

// Coverage masks of round shapes, rendered once per (quantised) size and packed into one
// square page of alpha bytes, so the accelerated renderer draws a disc, a rounded corner or
// a line's caps as a textured quad instead of a feathered fan of triangles.
//
// A mask holds the coverage of a disc (or ring) centred in the middle of its middle texel, or
// a quarter, a half or three quarters of a texel right of and below it (its phase, so a shape
// drawn from it can lie on the pixel grid texel for texel, the filtering blurring nothing):
// clamp(0.5 - d), d the signed distance from the edge at each texel's centre, which is the
// one-pixel soft edge the feathered fans and SoftwareRaster both draw. Its border texels are
// empty, so filtering never reaches a neighbour. The page also keeps a solid block for
// shapes drawn as plain triangles, so everything can go to the screen with the one texture.
//
// When the page is full it is emptied and packing starts over (every mask handed out before
// is gone: `Generation()` counts these). The caller uploads what changed (`TakeDirty`).
class ShapeAtlas {
public:
    enum class Kind : uint8_t { Disc, Ring };
    struct Region {
        int x = 0, y = 0;  // top-left texel in the page
        int size = 0;      // the mask is size × size texels, size odd
        int middle = 0;    // the shape's centre is the centre of texel (x + middle, y + middle) plus the phase
        float radius = 0;  // the radius the mask was drawn at (the quantised one)
        float inner = 0;   // rings: the hole's radius
        float phaseX = 0, phaseY = 0;  // 0, 0.25, 0.5 or 0.75 texels
    };
    struct Dirty {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // texels [x0, x1) × [y0, y1)
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };

    // The largest radius cached; bigger shapes are drawn as triangles.
    static constexpr float kMaxRadius = 64.0f;

    explicit ShapeAtlas(int pageSize = 1024);

    // The radius a mask is drawn at for `radius`: 1/8 pixel steps, so an edge moves by at most 1/16 px.
    static float Quantise(float radius);
    // Whether a shape of this radius can come from the page.
    static bool Cacheable(float radius) { return radius > 0.0f && radius <= kMaxRadius; }

    // The mask of a disc (`inner` <= 0) or ring of these radii, drawn now if it is not there
    // yet; null when it cannot be cached (too big, or bigger than an empty page). When the page
    // has to be emptied for it, `beforeEmptying` runs first, so what was drawn from the old masks
    // can be sent off while they are still on the texture.
    const Region* Find(float radius, float inner = 0.0f, const std::function<void()>& beforeEmptying = {});
    // The same with the shape's centre `phaseX`, `phaseY` (0 to 1, rounded to quarters) right of and below
    // the middle texel's centre.
    const Region* FindPlaced(float radius, float inner, float phaseX, float phaseY,
                             const std::function<void()>& beforeEmptying = {});
    // The phase of a coordinate in quarters (0 to 3) and the pixel whose centre it follows.
    static int PhaseQuarters(float coordinate, int& pixel);

    // ---- The page ----------------------------------------------------------------
    int PageSize() const { return pageSize; }
    const uint8_t* Pixels() const { return pixels.data(); }
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * pageSize + x]; }
    // The centre of the solid block, in texels.
    float SolidX() const { return 2.0f; }
    float SolidY() const { return 2.0f; }
    // The texels changed since the last call: after the page was emptied the solid block, then every
    // mask drawn. The rest of the page is never sampled, so it need not be sent.
    Dirty TakeDirty();
    size_t MaskCount() const { return masks.size(); }
    int Generation() const { return generation; }

    // The coverage of the disc (`inner` <= 0) or ring at distance `distance` from its centre.
    static float Coverage(float distance, float radius, float inner);

private:
    struct Key {
        int radius8, inner8;  // eighths of a pixel
        Kind kind;
        int phaseX4, phaseY4;  // quarters of a pixel
        friend bool operator<(const Key& a, const Key& b) {
            if (a.kind != b.kind) return a.kind < b.kind;
            if (a.radius8 != b.radius8) return a.radius8 < b.radius8;
            if (a.inner8 != b.inner8) return a.inner8 < b.inner8;
            if (a.phaseX4 != b.phaseX4) return a.phaseX4 < b.phaseX4;
            return a.phaseY4 < b.phaseY4;
        }
    };
    void Reset();
    bool Place(int size, int& x, int& y);
    void Touch(int x0, int y0, int x1, int y1);

    int pageSize;
    std::vector<uint8_t> pixels;
    std::map<Key, Region> masks;
    // Shelf packing: rows filled left to right, each taking masks not much smaller than its height.
    struct Shelf {
        int y, height, x;
    };
    std::vector<Shelf> shelves;
    int nextShelfY = 0;
    Dirty dirty;
    int generation = 0;
};

}  // namespace platform
