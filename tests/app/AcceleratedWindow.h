#pragma once

#include <SDL.h>

#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace app_test {

// An accelerated renderer in a hidden window of the given size; without a display SDL's
// offscreen driver gives one where the machine has an OpenGL library. `renderer` is null when
// there is none, and `why` says so.
//
// While one lives, the leak check is off: the OpenGL driver keeps caches it never frees and is
// unloaded before the check can name it. What our renderer itself allocates is still checked by
// the software path's runs of the same tests.
class AcceleratedWindow {
public:
    AcceleratedWindow(int width, int height) {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            why = std::string("no video: ") + SDL_GetError();
            return;
        }
        started = true;
        window = SDL_CreateWindow("accelerated", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        if (renderer && (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0)) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
        if (!renderer) why = std::string("no accelerated renderer: ") + SDL_GetError();
    }
    ~AcceleratedWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    AcceleratedWindow(const AcceleratedWindow&) = delete;
    AcceleratedWindow& operator=(const AcceleratedWindow&) = delete;

    SDL_Renderer* renderer = nullptr;
    std::string why;

private:
    bool started = false;
    SDL_Window* window = nullptr;
};

}  // namespace app_test
