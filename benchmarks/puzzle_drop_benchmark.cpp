// One drop and all its consequences (insertion, the walk, the run popping, the
// gap closing, the checks) on queues of 20, 200 and 2,000 stickmen, stepped at
// 60 frames per second until the queue is at rest; on 2,000 also with the log set to warnings.
// Run: build/benchmarks/puzzle_drop_benchmark
#include <benchmark/benchmark.h>

#include <filesystem>

#include "benchmarks/BenchmarkEngine.h"
#include "benchmarks/BenchmarkLevels.h"
#include "engine/core/Objects.h"
#include "engine/runtime/Engine.h"
#include "engine/services/ConsoleLog.h"
#include "puzzle/ILevelSource.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/content/StickmanColor.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/queue/SpawnPoint.h"
#include "puzzle/queue/SpawnPointController.h"
#include "puzzle/queue/Stickman.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/PuzzleScene.h"

namespace {

using namespace Veltrasko;
using benchmarks::BenchLevelSource;
using benchmarks::PairsLevel;
using benchmarks::StraightLayout;

// Steps before it tests, so a drop that has just been triggered gets at least one frame. A queue
// that never settles ends the loop after 600 frames, ten seconds at 1/60, and the caller isn't
// told which of the two happened.
void StepUntilQuiet(engine::Engine& world, const LevelController& queue) {
    for (int frame = 0; frame < 600; ++frame) {
        world.Step(1.0 / 60.0);
        if (!queue.AnyObjectIsMoving() && queue.PendingCount() == 0) return;
    }
}

// `keepInfo` false sets the log to warnings and up, as a build that wants no debug lines would,
// to show what the queue's per-stickman lines cost.
void OneDrop(benchmark::State& state, bool keepInfo) {
    const int length = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::Engine>(benchmarks::BenchOptions());
        if (!keepInfo) {
            if (auto* log = dynamic_cast<engine::ConsoleLog*>(&world->Log()))
                log->SetLowestLevel(engine::LogLevel::Warning);
        }
        engine::SceneObject* managers = PuzzleScene::BuildManagers();
        managers->AddComponent<BenchLevelSource>().level = PairsLevel(length);
        engine::SceneObject* screenObject = engine::Instantiate(LevelScreenTemplate::Make(StraightLayout(length + 4)));
        LevelScreen& screen = *screenObject->GetComponent<LevelScreen>();
        LevelController& queue = *screen.levelController;
        SpawnPointController& spawner = *screen.spawnPointController;
        spawner.fixedColors = {StickmanColor::Red, StickmanColor::Red, StickmanColor::Red};
        StepUntilQuiet(*world, queue);
        Stickman* dropped = nullptr;
        for (Stickman* stickman : screenObject->GetComponentsInChildren<Stickman>()) {
            if (stickman->GetSpawnPoint()) dropped = stickman;
        }
        const std::vector<Stickman*> neighbours{queue.Stickmen()[0].Get(), queue.Stickmen()[1].Get()};
        state.ResumeTiming();

        PublishInsertStickman(dropped, neighbours);
        StepUntilQuiet(*world, queue);
        benchmark::DoNotOptimize(queue.Stickmen().size());

        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
void BM_OneDropWithItsConsequences(benchmark::State& state) { OneDrop(state, true); }
void BM_OneDropWarningsOnly(benchmark::State& state) { OneDrop(state, false); }

BENCHMARK(BM_OneDropWithItsConsequences)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneDropWarningsOnly)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
