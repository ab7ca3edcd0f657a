#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "platform/sdl/TextLines.h"

namespace platform {

namespace {

// The font library is one per process and counts its starts without a lock, and its faces are
// made and freed through that one library, so two renderers opening fonts on their workers at
// once would race. Every start, end, open and close goes through this lock.
std::mutex& FontLibraryLock() {
    static std::mutex lock;
    return lock;
}

constexpr float kPi = 3.14159265358979f;
constexpr float kFeather = 0.5f;  // half of the one-pixel soft edge
// A line last drawn in frame 10 is still kept at the start of frame 130 and dropped at the start
// of frame 131.
constexpr int kTextFramesKept = 120;
// Both files must open, or fontsReady is false and DrawText draws nothing, regular text included.
constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The scale touches alpha alone, so a scale of 0 gives the same colour fully clear. Soft edges
// fade to that rather than to clear black, which would darken them on the way out.
SDL_Color ToSdl(const engine::Color& color, float alphaScale = 1.0f) {
    return {engine::Color::ToByte(color.r), engine::Color::ToByte(color.g), engine::Color::ToByte(color.b),
            engine::Color::ToByte(color.a * alphaScale)};
}

// Resamples `count` values `stride` apart into `outCount` values, the first being output
// pixel `first`: each the average of the source span it covers, the source empty beyond its end.
void ResampleSpan(const float* from, int count, int stride, float* to, int first, int outCount, int outStride,
                  float scale) {
    const float step = 1.0f / scale;  // source pixels per output pixel
    for (int o = 0; o < outCount; ++o) {
        // With scale 0.4 a step is 2.5, so output pixel 1 covers the source from 2.5 to 5.
        const float begin = static_cast<float>(first + o) * step;
        const float end = std::min(begin + step, static_cast<float>(count));
        float sum = 0.0f;
        for (int i = static_cast<int>(begin); i < count && static_cast<float>(i) < end; ++i) {
            // The share of source pixel i that lies in the span. For the span 2.5 to 5, pixel 2
            // counts half and pixels 3 and 4 count whole.
            const float overlap = std::min(end, static_cast<float>(i + 1)) - std::max(begin, static_cast<float>(i));
            if (overlap > 0.0f) sum += from[i * stride] * overlap;
        }
        // Dividing by the full step, not by the part that was covered, lets the last pixel fade
        // out. Five values at scale 0.5 make three pixels, and the third covers 4 to 6 but finds a
        // source only up to 5, so it gets half of the last value.
        to[o * outStride] = sum / step;
    }
}

// The part `window` (x, y, width, height in output pixels, clipped here to the scaled line)
// of a line's coverage scaled by `scale` with box filtering, for the software renderer. Only
// the window is computed, so a line scaled far beyond the screen costs no more than the screen.
SDL_Rect ScaleCoverage(const std::vector<uint8_t>& coverage, int width, int height, float scale, SDL_Rect window,
                       std::vector<uint8_t>& scaled) {
    // Rounded up so that a partly covered last column or row is kept: a width of 5 at scale 0.5
    // gives 3.
    const SDL_Rect whole{0, 0, static_cast<int>(std::ceil(static_cast<float>(width) * scale)),
                         static_cast<int>(std::ceil(static_cast<float>(height) * scale))};
    SDL_Rect part{0, 0, 0, 0};
    // Too little coverage for the stated size, or a window that misses the line, gives an empty
    // rectangle and leaves `scaled` as it was, so callers must check the returned size before
    // reading it.
    if (coverage.size() < static_cast<size_t>(width) * static_cast<size_t>(height) ||
        !SDL_IntersectRect(&whole, &window, &part)) {
        return {0, 0, 0, 0};
    }
    std::vector<float> source(coverage.begin(), coverage.begin() + static_cast<std::ptrdiff_t>(width) * height);
    // Columns and rows are filtered one after the other, which gives the same average as a
    // two-dimensional box at far less work. This middle buffer has the window's width but still
    // the full source height.
    std::vector<float> rows(static_cast<size_t>(part.w) * height);
    for (int y = 0; y < height; ++y) {
        ResampleSpan(&source[static_cast<size_t>(y) * width], width, 1, &rows[static_cast<size_t>(y) * part.w], part.x,
                     part.w, 1, scale);
    }
    std::vector<float> both(static_cast<size_t>(part.w) * part.h);
    for (int x = 0; x < part.w; ++x) {
        // Both buffers are part.w wide, so a stride of part.w walks straight down one column.
        ResampleSpan(&rows[x], height, part.w, &both[x], part.y, part.h, part.w, scale);
    }
    scaled.resize(both.size());
    for (size_t i = 0; i < both.size(); ++i) {
        // Float error can push an average slightly past 255, and without the clamp the cast to a
        // byte would wrap a full pixel round to a clear one.
        scaled[i] = static_cast<uint8_t>(std::clamp(std::lround(both[i]), 0L, 255L));
    }
    // The rectangle is in the scaled line's own pixels, so the caller adds the line's position to
    // it.
    return part;
}

int Segments(float radius, float arc) { return std::clamp(static_cast<int>(std::ceil(radius * arc * 0.35f)), 3, 96); }

// Shoelace sum, whose sign tells the winding. The unit square (0,0), (1,0), (1,1), (0,1) gives +1,
// and the same points reversed give -1. No points give 0.
float SignedArea(const std::vector<glm::vec2>& points) {
    float area = 0.0f;
    // j trails i by one and starts at the last point, so the closing edge is counted too.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        area += points[j].x * points[i].y - points[i].x * points[j].y;
    }
    return area * 0.5f;
}

// Per vertex, the outward unit normal of the outline (either winding).
std::vector<glm::vec2> OutwardNormals(const std::vector<glm::vec2>& points) {
    const size_t n = points.size();
    // (edge.y, -edge.x) points outwards for a positive area: the square's first edge (1,0) gives
    // (0,-1), away from its inside. The other winding needs it turned round.
    const float sign = SignedArea(points) > 0.0f ? 1.0f : -1.0f;
    std::vector<glm::vec2> edgeNormals(n);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 edge = points[(i + 1) % n] - points[i];
        const float length = glm::length(edge);
        // Two points in the same place have no direction; a zero normal drops out of the sum below
        // instead of dividing by zero.
        edgeNormals[i] = length > 1e-6f ? glm::vec2(edge.y, -edge.x) * (sign / length) : glm::vec2(0.0f);
    }
    std::vector<glm::vec2> normals(n);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 sum = edgeNormals[(i + n - 1) % n] + edgeNormals[i];
        const float length = glm::length(sum);
        // The neighbouring edges' normals are averaged to a unit vector, not lengthened at sharp
        // corners, so a spike cannot throw its soft edge far away. Where the two cancel, as when
        // the outline doubles back, the outgoing edge's normal stands in.
        normals[i] = length > 1e-6f ? sum / length : edgeNormals[i];
    }
    return normals;
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    auto cross = [](glm::vec2 u, glm::vec2 v, glm::vec2 w) {
        return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
    };
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// Triangles of a simple polygon by ear clipping, as index triples into `points`.
std::vector<int> Triangulate(const std::vector<glm::vec2>& points) {
    std::vector<int> result;
    std::vector<int> remaining(points.size());
    for (size_t i = 0; i < points.size(); ++i) remaining[i] = static_cast<int>(i);
    const float sign = SignedArea(points) > 0.0f ? 1.0f : -1.0f;
    size_t guard = 0;
    while (remaining.size() > 3 && guard++ < points.size() * points.size()) {
        bool clipped = false;
        for (size_t i = 0; i < remaining.size(); ++i) {
            const int ia = remaining[(i + remaining.size() - 1) % remaining.size()];
            const int ib = remaining[i];
            const int ic = remaining[(i + 1) % remaining.size()];
            const glm::vec2 a = points[ia], b = points[ib], c = points[ic];
            const float turn = ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * sign;
            if (turn <= 0.0f) continue;
            bool empty = true;
            for (const int other : remaining) {
                if (other != ia && other != ib && other != ic && InTriangle(points[other], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            result.insert(result.end(), {ia, ib, ic});
            remaining.erase(remaining.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // A self-touching outline has no ear left: fan the rest rather than drop it.
        if (!clipped) break;
    }
    for (size_t i = 1; i + 1 < remaining.size(); ++i)
        result.insert(result.end(), {remaining[0], remaining[i], remaining[i + 1]});
    return result;
}

// The alpha of a rendered line of text, which SDL_ttf draws white on clear; empty when unreadable.
std::vector<uint8_t> Coverage(SDL_Surface* surface) {
    std::vector<uint8_t> result;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return result;
    if (SDL_LockSurface(argb) == 0) {
        result.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * static_cast<size_t>(argb->pitch));
            uint8_t* out = result.data() + static_cast<size_t>(y) * static_cast<size_t>(argb->w);
            for (int x = 0; x < argb->w; ++x) out[x] = static_cast<uint8_t>(row[x] >> 24);
        }
        SDL_UnlockSurface(argb);
    }
    SDL_FreeSurface(argb);
    return result;
}

// Points run round from angle 0 and the first is not repeated at the end, because the fill methods
// close the outline themselves. The centre must already be flipped to y down.
std::vector<glm::vec2> CirclePoints(glm::vec2 center, float radius) {
    const int count = Segments(radius, 2.0f * kPi);
    std::vector<glm::vec2> points;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(count);
        points.push_back(center + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer(renderer) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    solid = {atlas.SolidX() / static_cast<float>(atlas.PageSize()),
             atlas.SolidY() / static_cast<float>(atlas.PageSize())};
}

void SdlRenderer::StartFonts() {
    if (fontsStarted) return;
    fontsStarted = true;
    // Nothing else touches the font library or `fonts` until the worker is done.
    fontsOpening = std::async(std::launch::async, [this] {
        // The font library counts its starts, so every renderer starts and ends it once.
        std::unique_lock<std::mutex> library(FontLibraryLock());
        if (TTF_Init() != 0) {
            engine::Log::Error(std::string("SdlRenderer: the font library did not start: ") + TTF_GetError());
            return false;
        }
        fontLibraryStarted = true;
        library.unlock();
        const bool regular = Font(16, false) != nullptr;
        const bool bold = Font(16, true) != nullptr;
        return regular && bold;
    });
}

bool SdlRenderer::FontsReady() {
    if (fontsReady || !fontsOpening.valid()) return fontsReady;
    if (fontsOpening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    fontsReady = fontsOpening.get();
    return fontsReady;
}

bool SdlRenderer::WaitForFonts() {
    StartFonts();
    if (fontsOpening.valid()) fontsReady = fontsOpening.get();
    return fontsReady;
}

SdlRenderer::~SdlRenderer() {
    if (fontsOpening.valid()) fontsOpening.wait();
    for (auto& [key, text] : textCache) {
        if (text.texture) SDL_DestroyTexture(text.texture);
    }
    if (frameTexture) SDL_DestroyTexture(frameTexture);
    if (atlasTexture) SDL_DestroyTexture(atlasTexture);
    if (layer.texture) SDL_DestroyTexture(layer.texture);
    const std::lock_guard<std::mutex> library(FontLibraryLock());
    for (auto& [key, font] : fonts) {
        if (font) TTF_CloseFont(font);
    }
    if (fontLibraryStarted) TTF_Quit();
}

void SdlRenderer::BeginFrame(const SDL_Rect& area, const engine::Color& background) {
    ++frame;
    stats = {};
    this->background = background;
    drawnSinceBegin = false;
    for (auto it = textCache.begin(); it != textCache.end();) {
        if (frame - it->second.lastUsedFrame > kTextFramesKept) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textCache.erase(it);
        } else {
            ++it;
        }
    }
    viewport = area;
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 12, 14, 20, 255);
    if (software && viewport.w > 0 && viewport.h > 0) {
        // The frame buffer covers the game area whole, so only the bars around it are cleared.
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer, &outW, &outH);
        const int right = viewport.x + viewport.w, bottom = viewport.y + viewport.h;
        const SDL_Rect bars[4] = {{0, 0, outW, viewport.y},
                                  {0, bottom, outW, outH - bottom},
                                  {0, viewport.y, viewport.x, viewport.h},
                                  {right, viewport.y, outW - right, viewport.h}};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        for (const SDL_Rect& bar : bars) {
            if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer, &bar);
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    } else {
        SDL_RenderClear(renderer);
    }
    SDL_RenderSetViewport(renderer, &viewport);
    if (software) {
        const int w = std::max(0, viewport.w), h = std::max(0, viewport.h);
        framePixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        raster.Target(framePixels.data(), w, h, w);
        // Cleared when drawing starts, unless kept ground pixels cover the buffer first.
        backgroundPending = true;
        frameDirty = true;
        return;
    }
    // Filled when something is drawn, unless kept ground pixels cover the whole game area first.
    backgroundPending = true;
}

void SdlRenderer::FillBackground() {
    if (!backgroundPending) return;
    backgroundPending = false;
    if (software) {
        raster.Clear(background.WithAlpha(1.0f));
        return;
    }
    const SDL_Color bg = ToSdl(background);
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
    SDL_Rect whole{0, 0, viewport.w, viewport.h};
    SDL_RenderFillRect(renderer, &whole);
}

void SdlRenderer::Execute(const engine::DrawList& list) {
    FontsReady();
    const std::vector<const engine::DrawCommand*> sorted = list.Sorted();
    uint64_t key = 0;
    // Kept pixels stand for the bottom of the frame, so only a list drawn first may use them.
    size_t kept = caching && !drawnSinceBegin ? LeadingLayer(sorted, key) : 0;
    drawnSinceBegin = true;
    if (kept > 0 && !(layer.valid && layer.key == key) && key != layerCandidate) {
        // A key not seen last frame is drawn straight: keeping pixels pays only from the second frame
        // on, and a layer that changes every frame (a moving camera) is never worth keeping.
        stats.layerCommands = static_cast<int>(kept);
        layerCandidate = key;
        kept = 0;
    }
    if (software) {
        raster.Target(framePixels.data(), raster.Width(), raster.Height(), raster.Width());
        size_t first = 0;
        if (kept > 0 && !framePixels.empty()) {
            DrawLayerSoftware(sorted, kept, key);
            first = kept;
        }
        FillBackground();
        for (size_t i = first; i < sorted.size(); ++i) DrawSoftware(*sorted[i]);
        frameDirty = true;
        UploadFrame();
        return;
    }
    clips.clear();
    const size_t first = kept > 0 && DrawLayerAccelerated(sorted, kept, key) ? kept : 0;
    FillBackground();
    for (size_t i = first; i < sorted.size(); ++i) Draw(*sorted[i]);
    Flush();
    if (!clips.empty()) SetClip(nullptr);
    clips.clear();
}

size_t SdlRenderer::LeadingLayer(const std::vector<const engine::DrawCommand*>& sorted, uint64_t& key) const {
    using Kind = engine::DrawCommand::Kind;
    size_t count = 0;
    // A clip opened in the layer could close outside it, so a layer ends at any clip.
    while (count < sorted.size() && sorted[count]->staticLayer != 0 && sorted[count]->kind != Kind::PushClip &&
           sorted[count]->kind != Kind::PopClip) {
        ++count;
    }
    if (count == 0) return 0;
    // FNV-1a over the layers' keys, the game area's size, the background and, for a layer with text,
    // whether text can be drawn.
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](uint64_t value) {
        for (int i = 0; i < 8; ++i, value >>= 8) {
            hash ^= value & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    uint64_t previous = 0;
    bool text = false;
    for (size_t i = 0; i < count; ++i) {
        if (sorted[i]->staticLayer != previous) mix(sorted[i]->staticLayer);
        previous = sorted[i]->staticLayer;
        text = text || sorted[i]->kind == Kind::Text;
    }
    mix(count);
    mix((static_cast<uint64_t>(static_cast<uint32_t>(viewport.w)) << 32) | static_cast<uint32_t>(viewport.h));
    const SDL_Color bg = ToSdl(background);
    mix((static_cast<uint64_t>(bg.r) << 24) | (bg.g << 16) | (bg.b << 8) | bg.a);
    // Text left out while the fonts open appears once they are.
    if (text) mix(fontsReady ? 1 : 0);
    key = hash;
    return count;
}

void SdlRenderer::DrawLayerSoftware(const std::vector<const engine::DrawCommand*>& sorted, size_t count, uint64_t key) {
    stats.layerCommands = static_cast<int>(count);
    const int w = raster.Width(), h = raster.Height();
    if (layer.valid && layer.key == key && layer.width == w && layer.height == h &&
        layer.pixels.size() == framePixels.size()) {
        std::copy(layer.pixels.begin(), layer.pixels.end(), framePixels.begin());
        backgroundPending = false;  // the kept pixels were drawn over the same background
        stats.layerReused = true;
        return;
    }
    FillBackground();
    // Drawn over the background the frame was cleared to, and kept as it is then.
    for (size_t i = 0; i < count; ++i) DrawSoftware(*sorted[i]);
    layer.pixels = framePixels;
    layer.key = key;
    layer.width = w;
    layer.height = h;
    layer.valid = true;
    stats.layerRedrawn = true;
}

bool SdlRenderer::DrawLayerAccelerated(const std::vector<const engine::DrawCommand*>& sorted, size_t count,
                                       uint64_t key) {
    if (layerFailed || viewport.w <= 0 || viewport.h <= 0 || !SDL_RenderTargetSupported(renderer)) return false;
    if (!layer.texture || layer.width != viewport.w || layer.height != viewport.h) {
        if (layer.texture) SDL_DestroyTexture(layer.texture);
        layer = {};
        layer.texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, viewport.w, viewport.h);
        if (!layer.texture) {
            layerFailed = true;
            engine::Log::Warning(
                std::string("SdlRenderer: no texture to keep the ground in, drawing it every frame: ") +
                SDL_GetError());
            return false;
        }
        // Opaque: it replaces the game area rather than blending over it.
        SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_NONE);
        // Copied pixel for pixel: nothing to filter, and the unfiltered copy is much cheaper.
        SDL_SetTextureScaleMode(layer.texture, SDL_ScaleModeNearest);
        layer.width = viewport.w;
        layer.height = viewport.h;
    }
    stats.layerCommands = static_cast<int>(count);
    if (!(layer.valid && layer.key == key)) {
        Flush();
        if (SDL_SetRenderTarget(renderer, layer.texture) != 0) {
            layerFailed = true;
            SDL_RenderSetViewport(renderer, &viewport);
            return false;
        }
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_RenderSetClipRect(renderer, nullptr);
        const SDL_Color bg = ToSdl(background);
        SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer);
        for (size_t i = 0; i < count; ++i) Draw(*sorted[i]);
        Flush();
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderSetViewport(renderer, &viewport);
        SDL_RenderSetClipRect(renderer, nullptr);
        layer.key = key;
        layer.valid = true;
        stats.layerRedrawn = true;
    } else {
        stats.layerReused = true;
    }
    // Opaque over the whole game area, so the background needs no filling under it.
    const SDL_Rect whole{0, 0, viewport.w, viewport.h};
    backgroundPending = false;
    SDL_RenderCopy(renderer, layer.texture, nullptr, &whole);
    return true;
}

bool SdlRenderer::Visible(const engine::DrawCommand& command) const {
    using Kind = engine::DrawCommand::Kind;
    // The shape's box in draw-list coordinates (y up), with its soft edge.
    glm::vec2 lo(0.0f), hi(0.0f);
    switch (command.kind) {
        case Kind::Rect:
        case Kind::Sprite:
        case Kind::HoledRect:
            lo = {command.rect.x, command.rect.y};
            hi = lo + glm::vec2(command.rect.z, command.rect.w);
            break;
        case Kind::Circle:
            lo = command.a - glm::vec2(command.radius);
            hi = command.a + glm::vec2(command.radius);
            break;
        case Kind::Line:
            lo = glm::min(command.a, command.b) - glm::vec2(command.thickness * 0.5f);
            hi = glm::max(command.a, command.b) + glm::vec2(command.thickness * 0.5f);
            break;
        case Kind::Polygon:
        case Kind::Polyline: {
            if (command.points.empty()) return false;
            lo = hi = command.points.front();
            for (const glm::vec2& p : command.points) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            const float reach = command.kind == Kind::Polyline ? command.thickness * 0.5f : 0.0f;
            lo -= glm::vec2(reach);
            hi += glm::vec2(reach);
            break;
        }
        default: return true;  // text and clips are never left out here
    }
    if (!(lo.x <= hi.x) || !(lo.y <= hi.y)) return true;  // not a number: let the drawing decide
    // To output pixels, y down, one pixel out for the soft edge.
    const float h = static_cast<float>(viewport.h);
    const float x0 = lo.x - 1.0f, x1 = hi.x + 1.0f, y0 = h - hi.y - 1.0f, y1 = h - lo.y + 1.0f;
    float cx0 = 0.0f, cy0 = 0.0f, cx1 = static_cast<float>(viewport.w), cy1 = h;
    if (software) {
        const SoftwareRaster::Box clip = raster.Clip();
        cx0 = static_cast<float>(clip.x0), cy0 = static_cast<float>(clip.y0);
        cx1 = static_cast<float>(clip.x1), cy1 = static_cast<float>(clip.y1);
    } else if (!clips.empty()) {
        const SDL_Rect& clip = clips.back();
        cx0 = static_cast<float>(clip.x), cy0 = static_cast<float>(clip.y);
        cx1 = static_cast<float>(clip.x + clip.w), cy1 = static_cast<float>(clip.y + clip.h);
    }
    return x1 > cx0 && x0 < cx1 && y1 > cy0 && y0 < cy1;
}

void SdlRenderer::Present() {
    FillBackground();
    UploadFrame();
    SDL_RenderPresent(renderer);
    // After the first frame is on the screen, so that frame does not wait for them.
    if (!fontsStarted) StartFonts();
}

void SdlRenderer::UploadFrame() {
    if (!software || !frameDirty) return;
    frameDirty = false;
    const int w = raster.Width(), h = raster.Height();
    if (w <= 0 || h <= 0) return;
    if (!frameTexture || frameTextureW != w || frameTextureH != h) {
        if (frameTexture) SDL_DestroyTexture(frameTexture);
        // A window that is XRGB takes the buffer's bytes as they are (its alpha is ignored), so the copy
        // needs no conversion, which under the software renderer costs more than a millisecond a frame.
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        const Uint32 format = window && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888
                                  ? SDL_PIXELFORMAT_RGB888
                                  : SDL_PIXELFORMAT_ARGB8888;
        frameTexture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
        frameTextureW = frameTexture ? w : 0;
        frameTextureH = frameTexture ? h : 0;
        if (!frameTexture) {
            engine::Log::Error(std::string("SdlRenderer: no texture for the frame: ") + SDL_GetError());
            return;
        }
        // The buffer is opaque everywhere, so it replaces what is below instead of blending.
        SDL_SetTextureBlendMode(frameTexture, SDL_BLENDMODE_NONE);
    }
    const SDL_Rect whole{0, 0, w, h};
    if (SDL_UpdateTexture(frameTexture, nullptr, framePixels.data(), w * 4) != 0 ||
        SDL_RenderCopy(renderer, frameTexture, nullptr, &whole) != 0) {
        engine::Log::Error(std::string("SdlRenderer: the frame was not shown: ") + SDL_GetError());
    }
}

bool SdlRenderer::SaveScreenshot(const std::string& file) {
    FillBackground();
    Flush();
    UploadFrame();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, viewport.w, viewport.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        engine::Log::Error(std::string("SdlRenderer: no surface for the screenshot: ") + SDL_GetError());
        return false;
    }
    bool saved =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    if (!saved) engine::Log::Error(std::string("SdlRenderer: the pixels cannot be read: ") + SDL_GetError());
    if (saved && IMG_SavePNG(surface, file.c_str()) != 0) {
        engine::Log::Error("SdlRenderer: " + file + " cannot be written: " + IMG_GetError());
        saved = false;
    }
    SDL_FreeSurface(surface);
    return saved;
}

// From y up to y down: with a height of 600, y 100 becomes 500. A rectangle's top left corner is
// therefore the flip of its upper edge, y plus height.
glm::vec2 SdlRenderer::Flip(glm::vec2 point) const { return {point.x, static_cast<float>(viewport.h) - point.y}; }

// Takes x, y of the lower left corner, width and height, and rounds outwards so that partly
// covered pixels are included. With a height of 100, y 10.5 and height 20 span 69.5 to 89.5 and
// become rows 69 up to 90. A negative size ends up as 0.
SDL_Rect SdlRenderer::FlipRect(const glm::vec4& rect) const {
    const int x0 = static_cast<int>(std::floor(rect.x));
    const int x1 = static_cast<int>(std::ceil(rect.x + rect.z));
    const int top = static_cast<int>(std::floor(static_cast<float>(viewport.h) - (rect.y + rect.w)));
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(viewport.h) - rect.y));
    return {x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
}

namespace {
bool IsShape(engine::DrawCommand::Kind kind) {
    using Kind = engine::DrawCommand::Kind;
    return kind != Kind::Text && kind != Kind::PushClip && kind != Kind::PopClip;
}
}  // namespace

void SdlRenderer::Draw(const engine::DrawCommand& command) {
    using Kind = engine::DrawCommand::Kind;
    if (IsShape(command.kind)) {
        if (caching && !Visible(command)) {
            ++stats.shapesCulled;
            return;
        }
        ++stats.shapesDrawn;
    }
    switch (command.kind) {
        case Kind::Rect: FillRect(command.rect, command.radius, command.color); break;
        case Kind::Circle:
            if (caching &&
                AtlasDisc(Flip(command.a), command.radius,
                          command.thickness > 0.0f ? command.radius - command.thickness : 0.0f, command.color)) {
                break;
            }
            if (command.thickness > 0.0f) {
                FillRing(Flip(command.a), command.radius, std::max(0.0f, command.radius - command.thickness),
                         command.color);
            } else {
                FillConvex(CirclePoints(Flip(command.a), command.radius), command.color);
            }
            break;
        case Kind::Line: FillCapsule(Flip(command.a), Flip(command.b), command.thickness, command.color); break;
        case Kind::Polygon: {
            if (command.points.size() < 3) break;
            std::vector<glm::vec2> outline;
            outline.reserve(command.points.size());
            for (const glm::vec2& point : command.points) outline.push_back(Flip(point));
            FillPolygon(outline, command.color);
            break;
        }
        case Kind::Polyline:
            for (size_t i = 0; i + 1 < command.points.size(); ++i) {
                FillCapsule(Flip(command.points[i]), Flip(command.points[i + 1]), command.thickness, command.color);
            }
            break;
        case Kind::HoledRect: FillHoledRect(command); break;
        case Kind::Sprite:
            // A picture without a drawing shows as its tinted plate, so a missing one is visible.
            FillRect(command.rect, std::min(command.rect.z, command.rect.w) * 0.2f, command.color);
            break;
        case Kind::Text: DrawText(command); break;
        case Kind::PushClip: {
            SDL_Rect clip = FlipRect(command.rect);
            if (!clips.empty()) {
                SDL_Rect inter{0, 0, 0, 0};
                if (!SDL_IntersectRect(&clip, &clips.back(), &inter)) inter = {0, 0, 0, 0};
                clip = inter;
            }
            Flush();
            clips.push_back(clip);
            SetClip(&clips.back());
            break;
        }
        case Kind::PopClip:
            if (clips.empty()) break;
            Flush();
            clips.pop_back();
            SetClip(clips.empty() ? nullptr : &clips.back());
            break;
    }
}

void SdlRenderer::DrawSoftware(const engine::DrawCommand& command) {
    using Kind = engine::DrawCommand::Kind;
    if (IsShape(command.kind)) {
        if (caching && !Visible(command)) {
            ++stats.shapesCulled;
            return;
        }
        ++stats.shapesDrawn;
    }
    auto flipped = [&](const std::vector<glm::vec2>& points) {
        std::vector<glm::vec2> result;
        result.reserve(points.size());
        for (const glm::vec2& point : points) result.push_back(Flip(point));
        return result;
    };
    auto topDown = [&](const glm::vec4& rect) {
        const glm::vec2 topLeft = Flip({rect.x, rect.y + rect.w});
        return glm::vec4(topLeft.x, topLeft.y, rect.z, rect.w);
    };
    switch (command.kind) {
        case Kind::Rect: raster.FillRect(topDown(command.rect), command.radius, command.color); break;
        case Kind::Circle:
            if (command.thickness > 0.0f) {
                raster.FillRing(Flip(command.a), command.radius, std::max(0.0f, command.radius - command.thickness),
                                command.color);
            } else {
                raster.FillDisc(Flip(command.a), command.radius, command.color);
            }
            break;
        case Kind::Line: raster.FillCapsule(Flip(command.a), Flip(command.b), command.thickness, command.color); break;
        case Kind::Polygon:
            if (command.points.size() >= 3) raster.FillPolygon(flipped(command.points), command.color);
            break;
        case Kind::Polyline:
            if (command.points.size() >= 2)
                raster.StrokePolyline(flipped(command.points), command.thickness, command.color);
            break;
        case Kind::HoledRect:
            raster.FillHoledRect(
                topDown(command.rect),
                topDown({command.a.x, command.a.y, command.b.x - command.a.x, command.b.y - command.a.y}),
                command.radius, command.thickness, command.color);
            break;
        case Kind::Sprite:
            raster.FillRect(topDown(command.rect), std::min(command.rect.z, command.rect.w) * 0.2f, command.color);
            break;
        case Kind::Text: DrawText(command); break;
        case Kind::PushClip: {
            const SDL_Rect clip = FlipRect(command.rect);
            raster.PushClip({clip.x, clip.y, clip.x + clip.w, clip.y + clip.h});
            break;
        }
        case Kind::PopClip: raster.PopClip(); break;
    }
}

// Null removes the clip. It acts on SDL calls from now on, so callers flush the batch beforehand.
void SdlRenderer::SetClip(const SDL_Rect* clip) {
    // An empty clip would mean "no clip" to SDL; a one-pixel rectangle far outside draws nothing instead.
    static const SDL_Rect kNothing{-10, -10, 1, 1};
    if (clip && (clip->w <= 0 || clip->h <= 0)) clip = &kNothing;
    SDL_RenderSetClipRect(renderer, clip);
}

void SdlRenderer::FillConvex(const std::vector<glm::vec2>& outline, const engine::Color& color) {
    const size_t n = outline.size();
    if (n < 3 || color.a <= 0.0f) return;
    const std::vector<glm::vec2> normals = OutwardNormals(outline);
    const int base = static_cast<int>(vertices.size());
    const SDL_Color solidColor = ToSdl(color), clear = ToSdl(color, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 inner = outline[i] - normals[i] * kFeather, outer = outline[i] + normals[i] * kFeather;
        vertices.push_back({{inner.x, inner.y}, solidColor, solid});
        vertices.push_back({{outer.x, outer.y}, clear, solid});
    }
    for (size_t i = 1; i + 1 < n; ++i) {
        indices.insert(indices.end(), {base, base + static_cast<int>(2 * i), base + static_cast<int>(2 * (i + 1))});
    }
    for (size_t i = 0; i < n; ++i) {
        const int a = base + static_cast<int>(2 * i), b = base + static_cast<int>(2 * ((i + 1) % n));
        indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
}

void SdlRenderer::FillPolygon(const std::vector<glm::vec2>& outline, const engine::Color& color) {
    if (outline.size() < 3 || color.a <= 0.0f) return;
    const std::vector<glm::vec2> normals = OutwardNormals(outline);
    std::vector<glm::vec2> inner(outline.size());
    for (size_t i = 0; i < outline.size(); ++i) inner[i] = outline[i] - normals[i] * kFeather;
    const int base = static_cast<int>(vertices.size());
    const SDL_Color solidColor = ToSdl(color), clear = ToSdl(color, 0.0f);
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 outer = outline[i] + normals[i] * kFeather;
        vertices.push_back({{inner[i].x, inner[i].y}, solidColor, solid});
        vertices.push_back({{outer.x, outer.y}, clear, solid});
    }
    for (const int index : Triangulate(outline)) indices.push_back(base + 2 * index);
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const int a = base + static_cast<int>(2 * i), b = base + static_cast<int>(2 * ((i + 1) % n));
        indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
}

void SdlRenderer::FillRing(glm::vec2 center, float outer, float inner, const engine::Color& color) {
    if (color.a <= 0.0f || outer <= 0.0f) return;
    const int count = Segments(outer, 2.0f * kPi);
    const float radii[4] = {outer + kFeather, outer - kFeather, inner + kFeather, std::max(0.0f, inner - kFeather)};
    const SDL_Color solidColor = ToSdl(color), clear = ToSdl(color, 0.0f);
    const SDL_Color colors[4] = {clear, solidColor, solidColor, inner > 0.0f ? clear : solidColor};
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < count; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(count);
        const glm::vec2 direction(std::cos(angle), std::sin(angle));
        for (int r = 0; r < 4; ++r) {
            const glm::vec2 p = center + direction * radii[r];
            vertices.push_back({{p.x, p.y}, colors[r], solid});
        }
    }
    for (int i = 0; i < count; ++i) {
        const int a = base + 4 * i, b = base + 4 * ((i + 1) % count);
        for (int r = 0; r < 3; ++r)
            indices.insert(indices.end(), {a + r, b + r, a + r + 1, a + r + 1, b + r, b + r + 1});
    }
}

void SdlRenderer::FillRect(const glm::vec4& rect, float radius, const engine::Color& color) {
    if (rect.z <= 0.0f || rect.w <= 0.0f) return;
    const glm::vec2 topLeft = Flip({rect.x, rect.y + rect.w});
    const float w = rect.z, h = rect.w;
    radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    if (caching && color.a > 0.0f) {
        if (radius < 0.5f) {
            // Square rectangles need no soft edge: two triangles of the solid block, in the batch.
            PushQuad(topLeft, {w, 0.0f}, {0.0f, h}, atlas.SolidX(), atlas.SolidY(), atlas.SolidX(), atlas.SolidY(),
                     ToSdl(color));
            return;
        }
        if (AtlasRect({topLeft.x, topLeft.y, w, h}, radius, color)) return;
    }
    if (radius < 0.5f) {
        // Square rectangles need no soft edge, and a plain fill is far cheaper than triangles in software.
        if (color.a <= 0.0f) return;
        Flush();
        const SDL_Color c = ToSdl(color);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        const SDL_FRect area{topLeft.x, topLeft.y, w, h};
        SDL_RenderFillRectF(renderer, &area);
        return;
    }
    std::vector<glm::vec2> outline;
    const int steps = Segments(radius, kPi * 0.5f);
    const glm::vec2 centers[4] = {topLeft + glm::vec2(w - radius, radius), topLeft + glm::vec2(w - radius, h - radius),
                                  topLeft + glm::vec2(radius, h - radius), topLeft + glm::vec2(radius, radius)};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -kPi * 0.5f + static_cast<float>(corner) * kPi * 0.5f;
        for (int i = 0; i <= steps; ++i) {
            const float angle = start + kPi * 0.5f * static_cast<float>(i) / static_cast<float>(steps);
            outline.push_back(centers[corner] + radius * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    }
    FillConvex(outline, color);
}

void SdlRenderer::FillCapsule(glm::vec2 from, glm::vec2 to, float thickness, const engine::Color& color) {
    const float radius = thickness * 0.5f;
    if (radius <= 0.0f) return;
    if (caching && AtlasCapsule(from, to, thickness, color)) return;
    const glm::vec2 delta = to - from;
    const float length = glm::length(delta);
    if (length < 1e-3f) {
        FillConvex(CirclePoints(from, radius), color);
        return;
    }
    const float heading = std::atan2(delta.y, delta.x);
    const int steps = Segments(radius, kPi);
    std::vector<glm::vec2> outline;
    outline.reserve(static_cast<size_t>(2 * steps + 2));
    for (int i = 0; i <= steps; ++i) {
        const float angle = heading - kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(steps);
        outline.push_back(to + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    for (int i = 0; i <= steps; ++i) {
        const float angle = heading + kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(steps);
        outline.push_back(from + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    FillConvex(outline, color);
}

void SdlRenderer::FillHoledRect(const engine::DrawCommand& command) {
    const glm::vec4& rect = command.rect;
    if (!(rect.z > 0.0f && rect.w > 0.0f) || !(command.color.a > 0.0f)) return;
    const glm::vec2 holeSize = command.b - command.a;
    if (!(holeSize.x > 0.0f && holeSize.y > 0.0f)) {
        FillRect(rect, 0.0f, command.color);
        return;
    }
    // The mesh may reach past the rectangle (a hole near its edge), so the rectangle clips it like
    // the software path, which fills whole pixels of it.
    Flush();
    SDL_Rect area = FlipRect(rect);
    if (!clips.empty() && !SDL_IntersectRect(&area, &clips.back(), &area)) area = {0, 0, 0, 0};
    SetClip(&area);

    // Corner centres of the hole, y down; every ring around it is the hole's outline pushed out.
    const glm::vec2 topLeft = Flip({command.a.x, command.b.y});
    const float radius = std::isfinite(command.radius)
                             ? std::clamp(command.radius, 0.0f, std::min(holeSize.x, holeSize.y) * 0.5f)
                             : 0.0f;
    const float feather = std::max(1.0f, std::isfinite(command.thickness) ? command.thickness : 0.0f);
    const glm::vec2 c0 = topLeft + glm::vec2(radius), c1 = topLeft + holeSize - glm::vec2(radius);
    const glm::vec2 centers[4] = {{c1.x, c1.y}, {c0.x, c1.y}, {c0.x, c0.y}, {c1.x, c0.y}};
    const int steps = Segments(radius + feather, kPi * 0.5f);
    const int perRing = 4 * (steps + 1);
    std::vector<glm::vec2> directions;
    directions.reserve(static_cast<size_t>(perRing));
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= steps; ++i) {
            const float angle =
                kPi * 0.5f * (static_cast<float>(corner) + static_cast<float>(i) / static_cast<float>(steps));
            directions.emplace_back(std::cos(angle), std::sin(angle));
        }
    }
    // Colours are interpolated straight between rings, so enough of them follow RimAlpha's curve.
    const int rings = std::clamp(static_cast<int>(std::ceil(feather / 2.0f)), 4, 32);
    const int base = static_cast<int>(vertices.size());
    for (int k = 0; k <= rings; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(rings);
        const SDL_Color ring = ToSdl(command.color, SoftwareRaster::RimAlpha(t * feather, feather));
        const float reach = radius + t * feather;
        for (int j = 0; j < perRing; ++j) {
            const glm::vec2 p = centers[j / (steps + 1)] + directions[static_cast<size_t>(j)] * reach;
            vertices.push_back({{p.x, p.y}, ring, solid});
        }
    }
    for (int k = 0; k < rings; ++k) {
        for (int j = 0; j < perRing; ++j) {
            const int a = base + k * perRing + j, b = base + k * perRing + (j + 1) % perRing;
            indices.insert(indices.end(), {a, b, a + perRing, a + perRing, b, b + perRing});
        }
    }
    // Past the last ring the colour is full: a fan from each rounded corner to the matching corner of a
    // box around everything, and a band along each straight side between two fans.
    const int last = base + rings * perRing;
    const glm::vec2 r0 = Flip({rect.x, rect.y + rect.w}), r1 = r0 + glm::vec2(rect.z, rect.w);
    const glm::vec2 b0 = glm::min(r0, topLeft - glm::vec2(feather)) - glm::vec2(1.0f);
    const glm::vec2 b1 = glm::max(r1, topLeft + holeSize + glm::vec2(feather)) + glm::vec2(1.0f);
    const glm::vec2 boxCorners[4] = {{b1.x, b1.y}, {b0.x, b1.y}, {b0.x, b0.y}, {b1.x, b0.y}};
    const SDL_Color solidColor = ToSdl(command.color);
    const int boxBase = static_cast<int>(vertices.size());
    for (const glm::vec2& corner : boxCorners) vertices.push_back({{corner.x, corner.y}, solidColor, solid});
    for (int corner = 0; corner < 4; ++corner) {
        const int first = last + corner * (steps + 1);
        for (int i = 0; i < steps; ++i) indices.insert(indices.end(), {boxBase + corner, first + i, first + i + 1});
        const int next = (corner + 1) % 4;
        const int end = first + steps, start = last + next * (steps + 1);
        indices.insert(indices.end(), {end, start, boxBase + next, end, boxBase + next, boxBase + corner});
    }
    Flush();
    SetClip(clips.empty() ? nullptr : &clips.back());
}

const ShapeAtlas::Region* SdlRenderer::FindMask(float radius, float inner, float phaseX, float phaseY) {
    if (atlasFailed || !ShapeAtlas::Cacheable(radius)) return nullptr;
    // The first frame is drawn as triangles, so it does not wait for the atlas's texture and masks.
    if (frame <= 1) return nullptr;
    if (!atlasTexture) {
        atlasTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, atlas.PageSize(),
                                         atlas.PageSize());
        if (!atlasTexture) {
            atlasFailed = true;
            engine::Log::Warning(std::string("SdlRenderer: no texture for the shape atlas, drawing triangles: ") +
                                 SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(atlasTexture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(atlasTexture, SDL_ScaleModeLinear);
    }
    // What is waiting to be drawn was cut from the masks an emptied page would lose.
    return atlas.FindPlaced(radius, inner, phaseX, phaseY, [this] { Flush(); });
}

void SdlRenderer::UploadAtlas() {
    if (!atlasTexture) return;
    const ShapeAtlas::Dirty dirty = atlas.TakeDirty();
    if (dirty.Empty()) return;
    const int w = dirty.x1 - dirty.x0, h = dirty.y1 - dirty.y0;
    atlasUpload.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = atlas.Pixels() + static_cast<size_t>(dirty.y0 + y) * atlas.PageSize() + dirty.x0;
        uint32_t* out = atlasUpload.data() + static_cast<size_t>(y) * w;
        // White, the coverage in alpha: the vertex colour tints it.
        for (int x = 0; x < w; ++x) out[x] = (static_cast<uint32_t>(row[x]) << 24) | 0x00FFFFFFu;
    }
    const SDL_Rect area{dirty.x0, dirty.y0, w, h};
    if (SDL_UpdateTexture(atlasTexture, &area, atlasUpload.data(), w * 4) != 0) {
        engine::Log::Error(std::string("SdlRenderer: the shape atlas was not updated: ") + SDL_GetError());
    }
}

void SdlRenderer::PushQuad(glm::vec2 origin, glm::vec2 across, glm::vec2 down, float u0, float v0, float u1, float v1,
                           const SDL_Color& color) {
    const float page = static_cast<float>(atlas.PageSize());
    u0 /= page, v0 /= page, u1 /= page, v1 /= page;
    const int base = static_cast<int>(vertices.size());
    const glm::vec2 p1 = origin + across, p2 = origin + across + down, p3 = origin + down;
    vertices.push_back({{origin.x, origin.y}, color, {u0, v0}});
    vertices.push_back({{p1.x, p1.y}, color, {u1, v0}});
    vertices.push_back({{p2.x, p2.y}, color, {u1, v1}});
    vertices.push_back({{p3.x, p3.y}, color, {u0, v1}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

namespace {
// How far a mask's quad reaches from the shape's centre, in texels. Its ring of border texels is
// left out of the quad: they are empty, so the pixels over them would get no colour, and a pixel
// whose centre lies inside the quad samples at most these empty texels of its own mask.
float Reach(const ShapeAtlas::Region& mask) { return static_cast<float>(mask.middle) - 0.5f; }
}  // namespace

const ShapeAtlas::Region* SdlRenderer::FindPlacedMask(float radius, float inner, glm::vec2 center, glm::ivec2& pixel) {
    const int qx = ShapeAtlas::PhaseQuarters(center.x, pixel.x);
    const int qy = ShapeAtlas::PhaseQuarters(center.y, pixel.y);
    return FindMask(radius, inner, static_cast<float>(qx) * 0.25f, static_cast<float>(qy) * 0.25f);
}

void SdlRenderer::PushPlaced(const ShapeAtlas::Region& mask, glm::ivec2 pixel, glm::vec2 from, glm::vec2 to,
                             const SDL_Color& color) {
    // The mask's middle texel lies on pixel `pixel`, texel for pixel.
    const glm::vec2 offset(static_cast<float>(mask.x + mask.middle - pixel.x),
                           static_cast<float>(mask.y + mask.middle - pixel.y));
    PushQuad(from, {to.x - from.x, 0.0f}, {0.0f, to.y - from.y}, from.x + offset.x, from.y + offset.y, to.x + offset.x,
             to.y + offset.y, color);
    ++stats.atlasQuads;
}

bool SdlRenderer::AtlasDisc(glm::vec2 center, float radius, float inner, const engine::Color& color) {
    if (!(color.a > 0.0f)) return true;
    glm::ivec2 pixel;
    const ShapeAtlas::Region* mask = FindPlacedMask(radius, std::max(0.0f, inner), center, pixel);
    if (!mask) return false;
    // The whole mask but its empty border.
    const glm::vec2 first(static_cast<float>(pixel.x - mask->middle + 1),
                          static_cast<float>(pixel.y - mask->middle + 1));
    PushPlaced(*mask, pixel, first, first + glm::vec2(static_cast<float>(mask->size - 2)), ToSdl(color));
    return true;
}

bool SdlRenderer::AtlasRect(const glm::vec4& rect, float radius, const engine::Color& color) {
    if (!ShapeAtlas::Cacheable(radius)) return false;
    // The corners are quarters of masks placed on the pixel grid; the straight sides are bands whose
    // colour fades out over the pixel across the edge, as the feathered outline's rim does, and the
    // inside is solid.
    const float x = rect.x, y = rect.y, w = rect.z, h = rect.w;
    const float left = x + radius, right = x + w - radius, top = y + radius, bottom = y + h - radius;
    const SDL_Color solidColor = ToSdl(color), clear = ToSdl(color, 0.0f);
    const glm::vec2 centers[4] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    for (int corner = 0; corner < 4; ++corner) {
        glm::ivec2 pixel;
        // Each corner is sent before the next is looked up, which may empty the page.
        const ShapeAtlas::Region* mask = FindPlacedMask(radius, 0.0f, centers[corner], pixel);
        if (!mask) {
            if (corner == 0) return false;
            continue;  // a size that fitted once always fits an emptied page
        }
        const float reach = static_cast<float>(mask->middle) - 1.0f;
        const glm::vec2 c = centers[corner];
        const glm::vec2 from(corner % 2 == 0 ? c.x - reach : c.x, corner < 2 ? c.y - reach : c.y);
        PushPlaced(*mask, pixel, from, from + glm::vec2(reach), solidColor);
    }
    const float inset = radius - kFeather;  // from the solid edge to the corners' centre line
    if (right > left) {
        const glm::vec2 span(right - left, 0.0f);
        PushBand({left, y - kFeather}, span, {0.0f, 2.0f * kFeather}, clear, solidColor);
        if (inset > 0.0f) PushBand({left, y + kFeather}, span, {0.0f, inset}, solidColor, solidColor);
        if (inset > 0.0f) PushBand({left, bottom}, span, {0.0f, inset}, solidColor, solidColor);
        PushBand({left, y + h - kFeather}, span, {0.0f, 2.0f * kFeather}, solidColor, clear);
    }
    if (bottom > top) {
        const glm::vec2 span(0.0f, bottom - top);
        PushBand({x - kFeather, top}, span, {2.0f * kFeather, 0.0f}, clear, solidColor);
        PushBand({x + kFeather, top}, span, {w - 2.0f * kFeather, 0.0f}, solidColor, solidColor);
        PushBand({x + w - kFeather, top}, span, {2.0f * kFeather, 0.0f}, solidColor, clear);
    }
    return true;
}

bool SdlRenderer::AtlasCapsule(glm::vec2 from, glm::vec2 to, float thickness, const engine::Color& color) {
    const float radius = thickness * 0.5f;
    if (!(color.a > 0.0f)) return true;
    const glm::vec2 delta = to - from;
    const float length = glm::length(delta);
    if (!(length >= 1e-3f)) return std::isfinite(length) && AtlasDisc(from, radius, 0.0f, color);
    const ShapeAtlas::Region* mask = FindMask(radius, 0.0f);
    if (!mask) return false;
    // Two caps, the halves of the mask, and between them the straight part: a solid core and a
    // band on each side fading out over the pixel across the edge, as the feathered outline's rim.
    const float scale = radius / mask->radius;
    const float half = Reach(*mask) * scale;
    const glm::vec2 along = delta / length, across(-along.y, along.x);
    const float u0 = static_cast<float>(mask->x + 1), cu = static_cast<float>(mask->x + mask->middle) + 0.5f;
    const float u1 = static_cast<float>(mask->x + mask->size - 1);
    const float v0 = static_cast<float>(mask->y + 1), v1 = static_cast<float>(mask->y + mask->size - 1);
    const SDL_Color tint = ToSdl(color);
    const glm::vec2 side = across * half, wide = across * (2.0f * half);
    PushQuad(from - along * half - side, along * half, wide, u0, v0, cu, v1, tint);
    PushQuad(to - side, along * half, wide, cu, v0, u1, v1, tint);
    stats.atlasQuads += 2;
    if (radius >= kFeather) {
        const SDL_Color clear = ToSdl(color, 0.0f);
        const glm::vec2 rim = across * (2.0f * kFeather);
        PushBand(from - across * (radius + kFeather), delta, rim, clear, tint);
        PushBand(from - across * (radius - kFeather), delta, across * (2.0f * (radius - kFeather)), tint, tint);
        PushBand(from + across * (radius - kFeather), delta, rim, tint, clear);
    } else {
        // Thinner than the soft edge: the mask's middle column stretched along the line.
        PushQuad(from - side, delta, wide, cu, v0, cu, v1, tint);
        ++stats.atlasQuads;
    }
    return true;
}

void SdlRenderer::PushBand(glm::vec2 origin, glm::vec2 along, glm::vec2 across, const SDL_Color& from,
                           const SDL_Color& to) {
    const int base = static_cast<int>(vertices.size());
    const glm::vec2 p1 = origin + along, p2 = origin + along + across, p3 = origin + across;
    vertices.push_back({{origin.x, origin.y}, from, solid});
    vertices.push_back({{p1.x, p1.y}, from, solid});
    vertices.push_back({{p2.x, p2.y}, to, solid});
    vertices.push_back({{p3.x, p3.y}, to, solid});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void SdlRenderer::Flush() {
    if (indices.empty()) {
        vertices.clear();
        return;
    }
    SDL_Texture* texture = nullptr;
    if (caching && atlasTexture) {
        UploadAtlas();
        texture = atlasTexture;
    }
    stats.triangles += indices.size() / 3;
    if (SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size())) != 0) {
        engine::Log::Error(std::string("SdlRenderer: shapes were not drawn: ") + SDL_GetError());
    }
    vertices.clear();
    indices.clear();
}

TTF_Font* SdlRenderer::Font(int size, bool bold) {
    const auto key = std::make_pair(size, bold);
    const auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    TTF_Font* font = nullptr;
    {
        const std::lock_guard<std::mutex> library(FontLibraryLock());
        font = TTF_OpenFont(bold ? kFontBold : kFontRegular, size);
    }
    if (!font && !fontFailureReported) {
        fontFailureReported = true;
        engine::Log::Error(std::string("SdlRenderer: no font: ") + TTF_GetError());
    }
    fonts[key] = font;
    return font;
}

SdlRenderer::CachedText* SdlRenderer::TextTexture(const std::string& line, int size, bool bold) {
    const auto key = std::make_tuple(line, size, bold);
    auto found = textCache.find(key);
    if (found == textCache.end()) {
        TTF_Font* font = Font(size, bold);
        if (!font) return nullptr;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) return nullptr;
        CachedText text;
        text.width = surface->w;
        text.height = surface->h;
        if (software) {
            text.coverage = Coverage(surface);
            SDL_FreeSurface(surface);
            if (text.coverage.empty()) return nullptr;
        } else {
            text.texture = SDL_CreateTextureFromSurface(renderer, surface);
            SDL_FreeSurface(surface);
            if (!text.texture) return nullptr;
            SDL_SetTextureBlendMode(text.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(text.texture, SDL_ScaleModeLinear);  // shrunk lines are filtered, not dropped
        }
        if (textCache.size() >= kTextCacheLimit) {
            // Full: the line drawn longest ago goes.
            auto oldest = textCache.begin();
            for (auto it = textCache.begin(); it != textCache.end(); ++it) {
                if (it->second.lastUsedFrame < oldest->second.lastUsedFrame) oldest = it;
            }
            if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
            textCache.erase(oldest);
        }
        found = textCache.emplace(key, text).first;
    }
    found->second.lastUsedFrame = frame;
    return &found->second;
}

void SdlRenderer::DrawText(const engine::DrawCommand& command) {
    const float scale = command.textScale;
    if (!FontsReady() || command.text.empty() || command.color.a <= 0.0f || !(scale > 0.0f) || !std::isfinite(scale)) {
        return;
    }
    // Lines are rendered at the unscaled size and shrunk when drawn, so a scaling popup
    // neither re-wraps nor renders a new texture for every frame of its animation.
    const int size = TextLines::LayoutFontSize(command);
    TTF_Font* font = Font(size, command.bold);
    if (!font) return;
    Flush();
    const auto measure = [font](const std::string& run) {
        int width = 0;
        return TTF_SizeUTF8(font, run.c_str(), &width, nullptr) == 0 ? static_cast<float>(width) : 0.0f;
    };
    const bool unscaled = std::abs(scale - 1.0f) < 1e-4f;
    const SDL_Color color = ToSdl(command.color);
    for (const TextLines::Placed& line :
         TextLines::Place(command, measure, static_cast<float>(TTF_FontLineSkip(font)))) {
        if (line.text.empty()) continue;
        CachedText* text = TextTexture(line.text, size, command.bold);
        if (!text) continue;
        const glm::vec2 topLeft = Flip({line.rect.x, line.rect.y + line.rect.w});
        if (software) {
            const int x = static_cast<int>(std::lround(topLeft.x));
            const int y = static_cast<int>(std::lround(topLeft.y));
            if (unscaled) {
                raster.BlitGlyph(text->coverage.data(), text->width, text->height, text->width,
                                 SoftwareRaster::GlyphFormat::Alpha8, x, y, command.color);
            } else {
                // Only the part on the game area, in the scaled line's own pixels.
                const SDL_Rect part = ScaleCoverage(text->coverage, text->width, text->height, scale,
                                                    {-x, -y, viewport.w, viewport.h}, scaledCoverage);
                if (part.w > 0 && part.h > 0) {
                    raster.BlitGlyph(scaledCoverage.data(), part.w, part.h, part.w, SoftwareRaster::GlyphFormat::Alpha8,
                                     x + part.x, y + part.y, command.color);
                }
            }
        } else {
            SDL_SetTextureColorMod(text->texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(text->texture, color.a);
            const float width = static_cast<float>(text->width) * (unscaled ? 1.0f : scale);
            const float height = static_cast<float>(text->height) * (unscaled ? 1.0f : scale);
            // Unscaled lines sit on whole pixels to stay crisp; scaled ones move smoothly.
            const SDL_FRect target = unscaled ? SDL_FRect{std::round(topLeft.x), std::round(topLeft.y), width, height}
                                              : SDL_FRect{topLeft.x, topLeft.y, width, height};
            SDL_RenderCopyF(renderer, text->texture, nullptr, &target);
        }
    }
}

}  // namespace platform
