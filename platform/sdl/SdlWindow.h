#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlRenderer.h"

namespace engine {
class Engine;
}

namespace platform {

// The game's portrait window: resizable, high-DPI aware, its game area (the whole window for
// every phone and tablet shape, bars beyond them: see Letterbox) reported to the engine as the
// screen size.
class SdlWindow {
public:
    struct Options {
        int width = 540;  // in points
        int height = 960;
        bool forceSoftware = false;
        std::string title = "Popline";
    };

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // ---- Opening -------------------------------------------------------------
    // Opens the window with an accelerated renderer, else a software one; false
    // (logged) when there is no display. POPLINE_SOFTWARE_RENDERER=1 forces software.
    bool Open(const Options& options);
    bool IsOpen() const { return window != nullptr; }
    bool IsSoftware() const { return software; }
    std::string RendererName() const;

    // ---- Layout ----------------------------------------------------------------
    // Measures the window again and gives the engine the game area's size.
    void RefreshLayout(engine::Engine& engine);
    const Letterbox& Box() const { return box; }
    SDL_Rect Viewport() const { return {box.offset.x, box.offset.y, box.size.x, box.size.y}; }
    SDL_Window* Handle() const { return window; }
    uint32_t WindowId() const { return window ? SDL_GetWindowID(window) : 0; }
    SdlRenderer& Renderer() { return *drawer; }

private:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    Letterbox box;
    bool software = false;
    bool videoStarted = false;
};

}  // namespace platform
