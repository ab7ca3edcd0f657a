// Drawing one frame of level 1 at 540x960: building the draw list from the
// scene, executing it with SDL's software renderer, and both together.
// The software renderer draws into an offscreen surface, so no display is needed.
// Run: build/benchmarks/draw_frame_benchmark
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "platform/sdl/SdlRenderer.h"
#include "puzzle/ILevelSource.h"
#include "puzzle/LevelCatalog.h"
#include "scenes/LevelScreenPrefab.h"
#include "scenes/PuzzleScene.h"

namespace {

using namespace Veltrasko;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class BenchLevelSource : public engine::Component, public ILevelSource {
public:
    LevelInfoPtr level;
    LevelInfoPtr CurrentLevelInfo() const override { return level; }
    int32_t LevelIndex() const override { return 0; }
    int32_t SubLevelIndex() const override { return 0; }
};

// Level 1 of the catalogue, standing after a second of play, and an offscreen software renderer.
struct FrameFixture {
    std::unique_ptr<engine::Engine> engine;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<platform::SdlRenderer> drawer;
    engine::DrawList list;
    bool ok = false;

    FrameFixture() {
        engine::EngineOptions options;
        options.quietLog = true;
        options.randomSeed = false;
        options.seed = 7;
        options.dataDir = std::filesystem::temp_directory_path() / "popline-draw-bench";
        engine = std::make_unique<engine::Engine>(options);
        engine->SetScreenSize(kWidth, kHeight);
        const LevelCatalog catalog = LevelCatalog::Load(engine->Resources());
        if (catalog.levels.empty()) return;
        const LevelDefinition& level = catalog.levels.front();
        const LevelLayout* layout = catalog.FindLayout(level.layouts.front());
        if (!layout) return;
        engine::GameObject* managers = PuzzleScene::BuildManagers();
        managers->AddComponent<BenchLevelSource>().level = level.info;
        PuzzleScene::BuildInputCanvas();
        engine::Instantiate(LevelScreenPrefab::Make(*layout), nullptr);
        engine->StepFor(1.0, 60);
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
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
        drawer->BeginFrame({0, 0, kWidth, kHeight}, engine::Color::FromHex(0xCFE6F2FF));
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

void BM_ExecuteSoftware(benchmark::State& state) {
    FrameFixture frame;
    if (!frame.ok) return state.SkipWithError("level 1 or the software renderer is not available");
    engine::SceneDrawer::Build(*frame.engine, frame.list);
    for (auto _ : state) {
        frame.Execute();
        benchmark::ClobberMemory();
    }
    state.counters["commands"] = static_cast<double>(frame.list.Size());
}
BENCHMARK(BM_ExecuteSoftware)->Unit(benchmark::kMillisecond);

void BM_DrawFrameSoftware(benchmark::State& state) {
    FrameFixture frame;
    if (!frame.ok) return state.SkipWithError("level 1 or the software renderer is not available");
    for (auto _ : state) {
        engine::SceneDrawer::Build(*frame.engine, frame.list);
        frame.Execute();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
