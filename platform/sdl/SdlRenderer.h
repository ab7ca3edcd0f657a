#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "platform/sdl/ShapeAtlas.h"
#include "platform/sdl/SoftwareRaster.h"

namespace engine {
class DrawList;
struct DrawCommand;
}  // namespace engine

namespace platform {

// Executes a draw list with an SDL renderer inside the game area (the
// viewport), with a one-pixel soft edge on every shape so they look smooth
// without multisampling, text through SDL_ttf, clipping and alpha. Discs,
// rings, rounded rectangles and lines are quads cut from the coverage masks of
// a ShapeAtlas (one texture, one batch); what no mask fits (polygons, very big
// shapes) is triangles with a feathered rim. SDL's software renderer pays a
// fixed price per triangle, so with it the list is drawn by SoftwareRaster into
// a frame buffer instead, with the same soft edges, and the buffer is copied to
// the game area once per frame.
//
// The first frame has no masks yet and is drawn as triangles, so it waits for no
// texture. Both renderers keep the pixels of the static layers at the bottom of
// the frame (see DrawList::BeginStaticLayer) from the second frame a key is seen
// in, and draw them again from there while their keys, the game area's size and
// the background stay the same. Shapes wholly outside
// the game area or the clip are skipped. The fonts start on a worker after the
// first present, so the first frame does not wait for them; text drawn before
// they are ready is left out until they are.
class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // ---- Frame ---------------------------------------------------------------
    // Clears the whole output to the letterbox colour; the game area gets the background when
    // drawing starts, unless kept pixels cover it.
    void BeginFrame(const SDL_Rect& viewport, const engine::Color& background);
    // Draws the list's commands in depth order.
    void Execute(const engine::DrawList& list);
    // Sends what was drawn to the screen.
    void Present();
    // The game area's pixels as a PNG; false (logged) when they cannot be read or written.
    bool SaveScreenshot(const std::string& file);

    // ---- Text ----------------------------------------------------------------
    // False until the fonts are open, and for good when they could not be opened (logged once);
    // text is left out meanwhile.
    bool HasFonts() const { return fontsReady; }
    // Starts the fonts now if they are not started yet and waits until they are open; true when they are.
    bool WaitForFonts();
    size_t CachedTextCount() const { return textCache.size(); }
    // The most lines of text kept rendered; the least recently drawn go first.
    static constexpr size_t kTextCacheLimit = 256;

    // ---- What the last frame cost ------------------------------------------------
    struct FrameStats {
        int shapesDrawn = 0;        // shape commands drawn
        int shapesCulled = 0;       // shape commands left out, wholly outside the game area or the clip
        int atlasQuads = 0;         // accelerated: quads cut from the shape atlas
        size_t triangles = 0;       // accelerated: triangles handed to SDL
        int layerCommands = 0;      // commands of the static layers at the bottom of the frame
        bool layerRedrawn = false;  // those were drawn into the kept pixels this frame
        bool layerReused = false;   // the kept pixels were drawn instead (neither: drawn straight)
    };
    const FrameStats& Stats() const { return stats; }
    const ShapeAtlas& Atlas() const { return atlas; }
    // Off: every command is drawn every frame, shapes come from no mask and nothing is culled
    // (the reference the caches are compared with).
    void SetCaching(bool on) { caching = on; }

private:
    struct CachedText {
        SDL_Texture* texture = nullptr;  // accelerated
        std::vector<uint8_t> coverage;   // software: one alpha byte per pixel
        int width = 0, height = 0;
        int lastUsedFrame = 0;
    };

    void Draw(const engine::DrawCommand& command);
    void DrawSoftware(const engine::DrawCommand& command);
    // False for a shape wholly outside the game area or the current clip.
    bool Visible(const engine::DrawCommand& command) const;
    // How many commands from the start of `sorted` are static-layer commands that may be kept, and their key.
    size_t LeadingLayer(const std::vector<const engine::DrawCommand*>& sorted, uint64_t& key) const;
    // Accelerated: the layer's commands drawn into (or reused from) its texture and copied to the game area.
    bool DrawLayerAccelerated(const std::vector<const engine::DrawCommand*>& sorted, size_t count, uint64_t key);
    // Software: the layer's pixels drawn into (or reused from) their copy.
    void DrawLayerSoftware(const std::vector<const engine::DrawCommand*>& sorted, size_t count, uint64_t key);
    void StartFonts();
    // True once the fonts are open (picks up the worker's result).
    bool FontsReady();
    // ---- Shapes from the atlas, y down in output pixels; false when no mask fits -----
    bool AtlasDisc(glm::vec2 center, float radius, float inner, const engine::Color& color);
    bool AtlasRect(const glm::vec4& rect, float radius, const engine::Color& color);
    bool AtlasCapsule(glm::vec2 from, glm::vec2 to, float thickness, const engine::Color& color);
    // One quad: origin + s * across + t * down for s, t in 0..1, texels (u0, v0) to (u1, v1).
    void PushQuad(glm::vec2 origin, glm::vec2 across, glm::vec2 down, float u0, float v0, float u1, float v1,
                  const SDL_Color& color);
    // A quad of the solid block whose colour goes from `from` along one side to `to` along the other.
    void PushBand(glm::vec2 origin, glm::vec2 along, glm::vec2 across, const SDL_Color& from, const SDL_Color& to);
    const ShapeAtlas::Region* FindMask(float radius, float inner, float phaseX = 0.0f, float phaseY = 0.0f);
    // The mask for a shape centred at `center` (output pixels), placed on the pixel grid: `pixel` is
    // the pixel its middle texel lies on.
    const ShapeAtlas::Region* FindPlacedMask(float radius, float inner, glm::vec2 center, glm::ivec2& pixel);
    // The part `from` to `to` (output pixels) of a placed mask.
    void PushPlaced(const ShapeAtlas::Region& mask, glm::ivec2 pixel, glm::vec2 from, glm::vec2 to,
                    const SDL_Color& color);
    void UploadAtlas();
    // Sends the software frame buffer to the game area if it changed since it was last sent.
    void UploadFrame();
    // ---- Geometry in output pixels relative to the viewport, y down -------------
    void FillConvex(const std::vector<glm::vec2>& outline, const engine::Color& color);
    void FillPolygon(const std::vector<glm::vec2>& outline, const engine::Color& color);
    void FillRing(glm::vec2 center, float outer, float inner, const engine::Color& color);
    void FillRect(const glm::vec4& rect, float radius, const engine::Color& color);
    void FillCapsule(glm::vec2 from, glm::vec2 to, float thickness, const engine::Color& color);
    // In draw-list coordinates: one mesh whose pieces share their vertices, so nothing is blended twice.
    void FillHoledRect(const engine::DrawCommand& command);
    void DrawText(const engine::DrawCommand& command);
    void Flush();
    glm::vec2 Flip(glm::vec2 point) const;
    SDL_Rect FlipRect(const glm::vec4& rect) const;
    TTF_Font* Font(int size, bool bold);
    CachedText* TextTexture(const std::string& line, int size, bool bold);
    void SetClip(const SDL_Rect* clip);

    SDL_Renderer* renderer;
    SDL_Rect viewport{0, 0, 0, 0};
    bool software = false;
    SoftwareRaster raster;
    std::vector<uint32_t> framePixels;
    SDL_Texture* frameTexture = nullptr;
    int frameTextureW = 0, frameTextureH = 0;
    bool frameDirty = false;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<SDL_Rect> clips;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::map<std::tuple<std::string, int, bool>, CachedText> textCache;
    std::vector<uint8_t> scaledCoverage;  // software: a scaled line's coverage, reused
    bool fontsReady = false;
    bool fontsStarted = false;
    bool fontLibraryStarted = false;
    bool fontFailureReported = false;
    std::future<bool> fontsOpening;
    int frame = 0;

    bool caching = true;
    FrameStats stats;
    engine::Color background;
    ShapeAtlas atlas;
    SDL_Texture* atlasTexture = nullptr;
    bool atlasFailed = false;
    SDL_FPoint solid{0.0f, 0.0f};  // texture coordinates of the atlas's solid block
    std::vector<uint32_t> atlasUpload;
    // The static layers at the bottom of the frame, kept.
    struct KeptLayer {
        uint64_t key = 0;
        int width = 0, height = 0;
        SDL_Texture* texture = nullptr;  // accelerated
        std::vector<uint32_t> pixels;    // software
        bool valid = false;
    };
    KeptLayer layer;
    uint64_t layerCandidate = 0;  // the key of the layer drawn straight last frame
    bool layerFailed = false;
    bool drawnSinceBegin = false;
    bool backgroundPending = false;  // accelerated: the game area still wants its background
    void FillBackground();
};

}  // namespace platform
