// One frame step of the headless engine with many updating components, and
// with many running tweens. Run: build/benchmarks/engine_frame_benchmark
#include <benchmark/benchmark.h>

#include <filesystem>

#include "benchmarks/BenchmarkEngine.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace {

// A component with a small, realistic OnUpdate: read the clock, move a little.
class Drifter : public engine::Component {
public:
    void OnUpdate() override {
        engine::Transform& t = GetTransform();
        t.SetLocalPosition(t.LocalPosition() + glm::vec3(0.0f, 0.0f, engine::Time::DeltaTime()));
    }
};

using benchmarks::BenchOptions;

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    engine::Engine world(BenchOptions());
    for (int64_t i = 0; i < state.range(0); ++i) engine::SceneObject::Create("drifter")->AddComponent<Drifter>();
    world.Step(1.0 / 60.0);  // OnStart() for everyone
    for (auto _ : state) world.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRunningTweens(benchmark::State& state) {
    engine::Engine world(BenchOptions());
    for (int64_t i = 0; i < state.range(0); ++i) {
        engine::SceneObject* object = engine::SceneObject::Create("tweened");
        // Endless yoyo loops keep every tween running for the whole benchmark.
        engine::Tweens::Move(object->GetTransform(), glm::vec3(static_cast<float>(i % 100), 1.0f, 5.0f), 0.5f)
            ->SetLoops(-1, engine::LoopMode::Yoyo);
    }
    world.Step(1.0 / 60.0);
    for (auto _ : state) world.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRunningTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
