// One pointer move over a screen full of images: the dispatcher finds the topmost graphic
// under the pointer. Run: build/benchmarks/pointer_move_benchmark
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "benchmarks/BenchmarkEngine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatcher.h"

namespace {

using benchmarks::BenchOptions;

// `count` images in a square grid over a 1080 x 1920 canvas, each in a cell under a row, as a
// list or a grid of level buttons would be, plus an object without a graphic beside each one.
void BuildGrid(int64_t count) {
    engine::SceneObject* root = engine::SceneObject::CreateUI("canvas");
    root->AddComponent<engine::Canvas>();
    int64_t columns = 1;
    while (columns * columns < count) ++columns;
    const glm::vec2 cell{1080.0f / static_cast<float>(columns), 1920.0f / static_cast<float>(columns)};
    engine::SceneObject* row = nullptr;
    for (int64_t i = 0; i < count; ++i) {
        const int64_t column = i % columns;
        if (column == 0) {
            row = engine::SceneObject::CreateUI("row", &root->GetTransform());
            engine::UiTransform* rowRect = row->GetUiTransform();
            rowRect->SetAnchors({0, 0}, {0, 0});
            rowRect->SetPivot({0, 0});
            rowRect->SetAnchoredPosition({0.0f, cell.y * static_cast<float>(i / columns)});
            rowRect->SetSizeDelta({1080.0f, cell.y});
        }
        engine::SceneObject* item = engine::SceneObject::CreateUI("cell", &row->GetTransform());
        engine::UiTransform* rect = item->GetUiTransform();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({cell.x * static_cast<float>(column), 0.0f});
        rect->SetSizeDelta(cell);
        item->AddComponent<engine::Image>();
        engine::SceneObject::CreateUI("spacer", &item->GetTransform());
    }
}

void BM_PointerMoveOverImages(benchmark::State& state) {
    engine::Engine world(BenchOptions());
    BuildGrid(state.range(0));
    world.Step(1.0 / 60.0);  // OnStart() for everyone, canvases laid out
    engine::PointerDispatcher& pointers = world.Pointers();
    bool flip = false;
    for (auto _ : state) {
        // Alternate between two points so that every move really moves.
        flip = !flip;
        const glm::vec2 at = flip ? glm::vec2{540, 960} : glm::vec2{541, 961};
        pointers.QueueMove(engine::PointerDispatcher::kMousePointerId, at);
        pointers.Process();
        benchmark::DoNotOptimize(pointers.GetPointer(engine::PointerDispatcher::kMousePointerId)->hoverTarget);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointerMoveOverImages)->Arg(100)->Arg(1600)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
