#include "platform/sdl/SdlWindow.h"

#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace platform {

namespace {

// Unset, empty and exactly "0" mean no; anything else, even "false", means yes.
bool SoftwareRequested() {
    const char* value = std::getenv("POPLINE_SOFTWARE_RENDERER");
    return value && std::strcmp(value, "") != 0 && std::strcmp(value, "0") != 0;
}

}  // namespace

SdlWindow::~SdlWindow() {
    // The drawer keeps the raw renderer pointer, and as a member it would otherwise be destroyed
    // only after this body, past SDL_Quit.
    drawer.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    // SDL_Quit ends every subsystem, so nothing else may still be using SDL here.
    if (videoStarted) {
        IMG_Quit();
        SDL_Quit();
    }
}

bool SdlWindow::Open(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Error(std::string("SdlWindow: no display: ") + SDL_GetError());
        return false;
    }
    videoStarted = true;
    // SDL falls back to an invisible driver when there is no display; a player would see nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !std::getenv("SDL_VIDEODRIVER")) {
        engine::Log::Error(std::string("SdlWindow: no display (SDL chose the ") + driver + " video driver)");
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        engine::Log::Error(std::string("SdlWindow: the window cannot be made: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    if (!options.forceSoftware && !SoftwareRequested()) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer)
            engine::Log::Warning(std::string("SdlWindow: no accelerated renderer, drawing in software: ") +
                                 SDL_GetError());
    }
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software = true;
    }
    if (!renderer) {
        engine::Log::Error(std::string("SdlWindow: no renderer at all: ") + SDL_GetError());
        return false;
    }
    drawer = std::make_unique<SdlRenderer>(renderer);
    return true;
}

std::string SdlWindow::RendererName() const {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return "none";
    return info.name ? info.name : "unknown";
}

void SdlWindow::RefreshLayout(engine::Engine& engine) {
    if (!window || !renderer) return;
    int pixelsW = 0, pixelsH = 0, pointsW = 0, pointsH = 0;
    SDL_GetRendererOutputSize(renderer, &pixelsW, &pixelsH);
    SDL_GetWindowSize(window, &pointsW, &pointsH);
    box = Letterbox::Fit({pixelsW, pixelsH}, {pointsW, pointsH});
    // 160 dpi is one point per density-independent pixel, so 48 dp taps stay 48 points wide.
    const float dpi = 160.0f * box.pixelsPerPoint;
    // At 2 pixels per point dpi is 320, so 48 dp is 96 pixels. An unchanged layout recomputes to
    // identical values, so the exact float comparison holds.
    if (engine.ScreenWidth() != box.size.x || engine.ScreenHeight() != box.size.y || engine.ScreenDpi() != dpi) {
        engine.SetScreenSize(box.size.x, box.size.y, dpi);
    }
}

}  // namespace platform
