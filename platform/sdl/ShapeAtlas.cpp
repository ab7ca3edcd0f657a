#include "platform/sdl/ShapeAtlas.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr int kSolidSize = 4;  // the solid block in the top-left corner
}  // namespace

ShapeAtlas::ShapeAtlas(int size) : pageSize(std::max(16, size)) { Reset(); }

float ShapeAtlas::Quantise(float radius) { return std::round(radius * 8.0f) / 8.0f; }

float ShapeAtlas::Coverage(float distance, float radius, float inner) {
    float coverage = 0.5f - (distance - radius);
    if (inner > 0.0f) coverage = std::min(coverage, 0.5f - (inner - distance));
    return std::clamp(coverage, 0.0f, 1.0f);
}

void ShapeAtlas::Reset() {
    pixels.assign(static_cast<size_t>(pageSize) * static_cast<size_t>(pageSize), 0);
    for (int y = 0; y < kSolidSize; ++y) {
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * pageSize, kSolidSize, uint8_t{255});
    }
    masks.clear();
    shelves.clear();
    nextShelfY = kSolidSize + 1;
    // Only what a shape can sample goes to the texture: the solid block now, each mask when it is
    // drawn (its own empty border keeps filtering off the rest of the page).
    dirty = {0, 0, kSolidSize + 1, kSolidSize + 1};
    ++generation;
}

void ShapeAtlas::Touch(int x0, int y0, int x1, int y1) {
    if (dirty.Empty()) {
        dirty = {x0, y0, x1, y1};
        return;
    }
    dirty = {std::min(dirty.x0, x0), std::min(dirty.y0, y0), std::max(dirty.x1, x1), std::max(dirty.y1, y1)};
}

ShapeAtlas::Dirty ShapeAtlas::TakeDirty() {
    const Dirty taken = dirty;
    dirty = {};
    return taken;
}

bool ShapeAtlas::Place(int size, int& x, int& y) {
    for (Shelf& shelf : shelves) {
        if (shelf.height >= size && shelf.height <= size + size / 2 + 2 && shelf.x + size <= pageSize) {
            x = shelf.x;
            y = shelf.y;
            shelf.x += size;
            return true;
        }
    }
    if (nextShelfY + size > pageSize || size > pageSize) return false;
    shelves.push_back({nextShelfY, size, size});
    x = 0;
    y = nextShelfY;
    nextShelfY += size;
    return true;
}

int ShapeAtlas::PhaseQuarters(float coordinate, int& pixel) {
    const float below = std::floor(coordinate - 0.5f);
    int quarters = static_cast<int>(std::lround((coordinate - 0.5f - below) * 4.0f));
    pixel = static_cast<int>(below);
    if (quarters == 4) {
        quarters = 0;
        ++pixel;
    }
    return quarters;
}

const ShapeAtlas::Region* ShapeAtlas::Find(float radius, float inner, const std::function<void()>& beforeEmptying) {
    return FindPlaced(radius, inner, 0.0f, 0.0f, beforeEmptying);
}

const ShapeAtlas::Region* ShapeAtlas::FindPlaced(float radius, float inner, float phaseX, float phaseY,
                                                 const std::function<void()>& beforeEmptying) {
    if (!std::isfinite(radius) || !std::isfinite(inner) || !Cacheable(radius)) return nullptr;
    if (!std::isfinite(phaseX) || !std::isfinite(phaseY)) return nullptr;
    const float r = std::max(Quantise(radius), 0.125f);
    const float hole = inner > 0.0f ? std::min(Quantise(inner), r) : 0.0f;
    const int qx = std::clamp(static_cast<int>(std::lround(phaseX * 4.0f)), 0, 3);
    const int qy = std::clamp(static_cast<int>(std::lround(phaseY * 4.0f)), 0, 3);
    const Key key{static_cast<int>(std::lround(r * 8.0f)), static_cast<int>(std::lround(hole * 8.0f)),
                  hole > 0.0f ? Kind::Ring : Kind::Disc, qx, qy};
    const auto found = masks.find(key);
    if (found != masks.end()) return &found->second;

    // Texels out to half a pixel beyond the edge (and the largest phase) are touched; one more stays
    // empty all round.
    const int middle = static_cast<int>(std::ceil(r + 1.25f)) + 1;
    const int size = 2 * middle + 1;
    int x = 0, y = 0;
    if (size > pageSize - kSolidSize - 1) return nullptr;
    if (!Place(size, x, y)) {
        if (beforeEmptying) beforeEmptying();
        Reset();
        if (!Place(size, x, y)) return nullptr;
    }
    for (int ty = 0; ty < size; ++ty) {
        uint8_t* row = pixels.data() + static_cast<size_t>(y + ty) * pageSize + x;
        const float dy = static_cast<float>(ty - middle) - static_cast<float>(qy) * 0.25f;
        for (int tx = 0; tx < size; ++tx) {
            const float dx = static_cast<float>(tx - middle) - static_cast<float>(qx) * 0.25f;
            const float coverage = Coverage(std::hypot(dx, dy), r, hole);
            row[tx] = static_cast<uint8_t>(coverage * 255.0f + 0.5f);
        }
    }
    Touch(x, y, x + size, y + size);
    Region region{x, y, size, middle, r, hole, static_cast<float>(qx) * 0.25f, static_cast<float>(qy) * 0.25f};
    return &masks.emplace(key, region).first->second;
}

}  // namespace platform
