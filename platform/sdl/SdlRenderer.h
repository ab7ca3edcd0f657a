#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "platform/sdl/SoftwareRaster.h"

namespace engine {
class DrawList;
struct DrawCommand;
}

namespace platform {

// Executes a draw list with an SDL renderer inside the game area (the
// viewport): shapes as triangles with a one-pixel feathered edge so they look
// smooth without multisampling, text through SDL_ttf, clipping and alpha.
// SDL's software renderer pays a fixed price per triangle, so with it the list
// is drawn by SoftwareRaster into a frame buffer instead, with the same soft
// edges, and the buffer is copied to the game area once per frame.
class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // ---- Frame ---------------------------------------------------------------
    // Clears the whole output to the letterbox colour and the game area to the background.
    void BeginFrame(const SDL_Rect& viewport, const engine::Color& background);
    // Draws the list's commands in depth order.
    void Execute(const engine::DrawList& list);
    // Sends what was drawn to the screen.
    void Present();
    // The game area's pixels as a PNG; false (logged) when they cannot be read or written.
    bool SaveScreenshot(const std::string& file);

    // ---- Text ----------------------------------------------------------------
    // False when the fonts could not be opened; text is then left out (logged once).
    bool HasFonts() const { return fontsReady; }
    size_t CachedTextCount() const { return textCache.size(); }

private:
    struct CachedText {
        SDL_Texture* texture = nullptr;  // accelerated
        std::vector<uint8_t> coverage;   // software: one alpha byte per pixel
        int width = 0, height = 0;
        int lastUsedFrame = 0;
    };

    void Draw(const engine::DrawCommand& command);
    void DrawSoftware(const engine::DrawCommand& command);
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
    bool fontLibraryStarted = false;
    bool fontFailureReported = false;
    int frame = 0;
};

}  // namespace platform
