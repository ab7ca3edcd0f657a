#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/runtime/Engine.h"
#include "platform/sdl/SdlRenderer.h"

namespace app_test {

// A phone-sized frame drawn by SDL's software renderer into memory, for tests that look at the
// pixels of a screen. With POPLINE_SHOTS set to a folder, every frame drawn is kept there as a PNG.
struct SoftwareFrame {
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    int width = kWidth;
    int height = kHeight;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;

    SoftwareFrame() = default;
    // A frame of another size (another phone's shape, or a close-up).
    SoftwareFrame(int frameWidth, int frameHeight) : width(frameWidth), height(frameHeight) {}
    SoftwareFrame(const SoftwareFrame&) = delete;
    SoftwareFrame& operator=(const SoftwareFrame&) = delete;
    ~SoftwareFrame() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    // Draws what the engine shows now, with those sprites, its texts included; keeps the picture as
    // `shotName` when POPLINE_SHOTS names a folder.
    void Render(engine::Engine& engine, const engine::SpriteRegistry& sprites, const std::string& shotName) {
        platform::SdlRenderer drawer(renderer);
        drawer.WaitForFonts();
        engine::DrawList list;
        engine::SceneDrawer::Build(engine, list, sprites);
        drawer.BeginFrame({0, 0, width, height}, engine::Color::White());
        drawer.Execute(list);
        if (const char* folder = std::getenv("POPLINE_SHOTS")) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(drawer.SaveScreenshot((std::filesystem::path(folder) / shotName).string()));
        }
        drawer.Present();
    }

    // Draws `list` alone over `background`; kept as `shotName`, when given, as Render above keeps it.
    void Render(const engine::DrawList& list, const engine::Color& background, const std::string& shotName = {}) {
        platform::SdlRenderer drawer(renderer);
        drawer.BeginFrame({0, 0, width, height}, background);
        drawer.Execute(list);
        if (const char* folder = std::getenv("POPLINE_SHOTS"); folder && !shotName.empty()) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(drawer.SaveScreenshot((std::filesystem::path(folder) / shotName).string()));
        }
        drawer.Present();
    }

    // The pixel at column x of row y counted from the top, as it is stored (0xRRGGBB).
    uint32_t Pixel(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFu;
    }

    // The pixel at x, y counted from the bottom-left, as the canvas counts.
    engine::Color At(glm::vec2 point) const {
        const uint32_t pixel = Pixel(static_cast<int>(point.x), height - 1 - static_cast<int>(point.y));
        return engine::Color::FromBytes((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
};

// The same colour within what anti-aliasing and blending move it.
inline bool NearColor(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
}

}  // namespace app_test
