// Drawing one frame of level 1 at 540x960: building the draw list from the
// scene, executing it with SDL's software renderer, and both together; and the
// draw-list build of a long queue (2,000 stickmen on a straight path).
// BM_PhoneFrameSoftware plays levels 1 and 6 at a phone's 1080x1920 frame by frame
// (the stickmen idling) and reports the median and p99 of a frame's build and
// execution as counters, since Google Benchmark's own figures are means.
// The software renderer draws into an offscreen surface, so no display is needed;
// the accelerated comparison runs only with a display (Xvfb will do).
// Run: build/benchmarks/draw_frame_benchmark
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "benchmarks/BenchmarkEngine.h"
#include "benchmarks/BenchmarkLevels.h"
#include "engine/core/Objects.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/runtime/Engine.h"
#include "platform/sdl/SdlRenderer.h"
#include "puzzle/ILevelSource.h"
#include "puzzle/content/LevelCatalog.h"
#include "puzzle/content/LevelInfo.h"
#include "puzzle/content/LevelLayout.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/PuzzleScene.h"
#include "view/HudSprites.h"

namespace {

using namespace Veltrasko;
using benchmarks::BenchLevelSource;
using benchmarks::PairsLevel;
using benchmarks::StraightLayout;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Level 1 of the catalogue, standing after a second of play, and an offscreen software renderer.
struct FrameFixture {
    std::unique_ptr<engine::Engine> engine;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<platform::SdlRenderer> drawer;
    engine::DrawList list;
    bool ok = false;
    int width = kWidth;
    int height = kHeight;

    // `outputWidth` pixels wide and 9:16, as a window of that many pixels draws it; level `levelNumber`.
    explicit FrameFixture(int outputWidth = kWidth, int levelNumber = 1)
        : width(outputWidth), height(outputWidth * 16 / 9) {
        engine = std::make_unique<engine::Engine>(benchmarks::BenchOptions(7, "popline-draw-bench"));
        engine->SetScreenSize(width, height);
        const LevelCatalog catalog = LevelCatalog::Load(engine->Resources());
        if (levelNumber < 1 || static_cast<size_t>(levelNumber) > catalog.levels.size()) return;
        const LevelDefinition& level = catalog.levels[static_cast<size_t>(levelNumber - 1)];
        const LevelLayout* layout = catalog.FindLayout(level.layouts.front());
        if (!layout) return;
        engine::SceneObject* managers = PuzzleScene::BuildManagers();
        managers->AddComponent<BenchLevelSource>().level = level.info;
        PuzzleScene::BuildInputCanvas();
        RegisterHudSprites();
        engine::Instantiate(LevelScreenTemplate::Make(*layout), nullptr);
        engine->StepFor(1.0, 60);
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) return;
        drawer = std::make_unique<platform::SdlRenderer>(renderer);
        ok = true;
    }
    ~FrameFixture() {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        engine.reset();
        SDL_Quit();
    }
    void Execute() {
        drawer->BeginFrame({0, 0, width, height}, engine::Color::FromHex(0xCFE6F2FF));
        drawer->Execute(list);
    }
};

void BM_BuildDrawList(benchmark::State& state) {
    FrameFixture frame;
    if (!frame.ok) return state.SkipWithError("level 1 or the software renderer is not available");
    for (auto _ : state) {
        engine::SceneDrawer::Build(*frame.engine, frame.list);
        benchmark::DoNotOptimize(frame.list.Size());
    }
    state.counters["commands"] = static_cast<double>(frame.list.Size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_BuildDrawListQueue(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    auto world = std::make_unique<engine::Engine>(benchmarks::BenchOptions(7, "popline-draw-bench"));
    world->SetScreenSize(kWidth, kHeight);
    engine::SceneObject* managers = PuzzleScene::BuildManagers();
    managers->AddComponent<BenchLevelSource>().level = PairsLevel(length);
    PuzzleScene::BuildInputCanvas();
    RegisterHudSprites();
    engine::Instantiate(LevelScreenTemplate::Make(StraightLayout(length + 4)), nullptr);
    world->StepFor(1.0, 60);
    engine::DrawList list;
    for (auto _ : state) {
        engine::SceneDrawer::Build(*world, list);
        benchmark::DoNotOptimize(list.Size());
    }
    state.counters["commands"] = static_cast<double>(list.Size());
}
// 20 and 200 beside 2,000 show what grows with the queue once the far stickmen are culled.
BENCHMARK(BM_BuildDrawListQueue)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_ExecuteSoftware(benchmark::State& state) {
    FrameFixture frame(static_cast<int>(state.range(0)));
    if (!frame.ok) return state.SkipWithError("level 1 or the software renderer is not available");
    engine::SceneDrawer::Build(*frame.engine, frame.list);
    for (auto _ : state) {
        frame.Execute();
        benchmark::ClobberMemory();
    }
    state.counters["commands"] = static_cast<double>(frame.list.Size());
}
// 540 wide is the default window; 1080 is a phone's or a high-DPI window's output.
BENCHMARK(BM_ExecuteSoftware)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);

void BM_DrawFrameSoftware(benchmark::State& state) {
    FrameFixture frame(static_cast<int>(state.range(0)));
    if (!frame.ok) return state.SkipWithError("level 1 or the software renderer is not available");
    for (auto _ : state) {
        engine::SceneDrawer::Build(*frame.engine, frame.list);
        frame.Execute();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawFrameSoftware)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);

// Nearest-rank percentile of a sorted list.
double Percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) return 0.0;
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

// Frame after frame of a level at 1080x1920 in software, the game stepping 1/60 s between
// frames; each frame's build and execution (which sends the buffer to the renderer) is timed.
void BM_PhoneFrameSoftware(benchmark::State& state) {
    FrameFixture frame(1080, static_cast<int>(state.range(0)));
    if (!frame.ok) return state.SkipWithError("the level or the software renderer is not available");
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        frame.engine->Step(1.0 / 60.0);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        engine::SceneDrawer::Build(*frame.engine, frame.list);
        frame.Execute();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        benchmark::ClobberMemory();
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = Percentile(times, 0.5);
    state.counters["p99_ms"] = Percentile(times, 0.99);
    state.counters["frames"] = static_cast<double>(times.size());
}
BENCHMARK(BM_PhoneFrameSoftware)->Arg(1)->Arg(6)->Iterations(1000)->Unit(benchmark::kMillisecond);

// The same frame with the accelerated renderer of a hidden window, for comparison; it needs a
// display (Xvfb will do) and reads one pixel back so the frame is really finished. Argument 0 draws
// without the renderer's caches (every shape as feathered triangles, nothing kept or culled).
void BM_DrawFrameAccelerated(benchmark::State& state) {
    FrameFixture frame;
    if (!frame.ok) return state.SkipWithError("level 1 is not available");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return state.SkipWithError("no display");
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    SDL_Renderer* accelerated = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!accelerated) {
        if (window) SDL_DestroyWindow(window);
        return state.SkipWithError("no accelerated renderer");
    }
    {
        platform::SdlRenderer drawer(accelerated);
        drawer.SetCaching(state.range(0) != 0);
        uint32_t pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        for (auto _ : state) {
            engine::SceneDrawer::Build(*frame.engine, frame.list);
            drawer.BeginFrame({0, 0, kWidth, kHeight}, engine::Color::FromHex(0xCFE6F2FF));
            drawer.Execute(frame.list);
            SDL_RenderReadPixels(accelerated, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
            benchmark::DoNotOptimize(pixel);
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(accelerated, &info);
        state.SetLabel(info.name ? info.name : "");
        const platform::SdlRenderer::FrameStats& stats = drawer.Stats();
        state.counters["triangles"] = static_cast<double>(stats.triangles);
        state.counters["atlas_quads"] = stats.atlasQuads;
        state.counters["culled"] = stats.shapesCulled;
        state.counters["kept_commands"] = stats.layerCommands;
    }
    SDL_DestroyRenderer(accelerated);
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_DrawFrameAccelerated)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first frame of a fresh accelerated renderer on level 1: making the renderer, drawing and
// presenting once, with the pixels read back so the frame is finished. Argument 0 draws without
// the caches; 1 with them (the atlas texture is made and its masks drawn in this frame).
void BM_FirstFrameAccelerated(benchmark::State& state) {
    FrameFixture frame;
    if (!frame.ok) return state.SkipWithError("level 1 is not available");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return state.SkipWithError("no display");
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    SDL_Renderer* accelerated = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!accelerated) {
        if (window) SDL_DestroyWindow(window);
        return state.SkipWithError("no accelerated renderer");
    }
    engine::SceneDrawer::Build(*frame.engine, frame.list);
    uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        platform::SdlRenderer drawer(accelerated);
        drawer.SetCaching(state.range(0) != 0);
        drawer.BeginFrame({0, 0, kWidth, kHeight}, engine::Color::FromHex(0xCFE6F2FF));
        drawer.Execute(frame.list);
        SDL_RenderReadPixels(accelerated, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    SDL_DestroyRenderer(accelerated);
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_FirstFrameAccelerated)->Arg(0)->Arg(1)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
