// What scene objects cost as a scene grows: destroying many roots in one frame,
// and creating objects under parents while the scene holds many roots.
// Run: build/benchmarks/scene_objects_benchmark
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "benchmarks/BenchmarkEngine.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/runtime/Engine.h"

namespace {

using benchmarks::BenchOptions;

// A component with a hook, so that destruction has lifecycle work to do too.
class Part : public engine::Component {
public:
    void OnDestroy() override { ++destroyed; }
    static inline int64_t destroyed = 0;
};

std::vector<engine::SceneObject*> MakeRoots(int64_t count) {
    std::vector<engine::SceneObject*> roots;
    roots.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        roots.push_back(engine::SceneObject::Create("root"));
        roots.back()->AddComponent<Part>();
    }
    return roots;
}

// N roots asked to go in one frame, then the frame that destroys them.
void BM_DestroyRootsInOneFrame(benchmark::State& state) {
    engine::Engine world(BenchOptions());
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<engine::SceneObject*> roots = MakeRoots(state.range(0));
        world.Step(1.0 / 60.0);
        state.ResumeTiming();
        for (engine::SceneObject* root : roots) engine::Destroy(root);
        world.Step(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DestroyRootsInOneFrame)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// N objects created, one under each of the scene's N roots.
void BM_CreateParentedObjects(benchmark::State& state) {
    engine::Engine world(BenchOptions());
    const std::vector<engine::SceneObject*> roots = MakeRoots(state.range(0));
    std::vector<engine::SceneObject*> children;
    children.reserve(roots.size());
    for (auto _ : state) {
        for (engine::SceneObject* root : roots) {
            children.push_back(engine::SceneObject::Create("child", &root->GetTransform()));
        }
        state.PauseTiming();
        for (engine::SceneObject* child : children) engine::Destroy(child);
        children.clear();
        world.Step(1.0 / 60.0);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateParentedObjects)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// N copies of a small template instantiated under a container, beside N other roots.
void BM_InstantiateUnderParent(benchmark::State& state) {
    engine::Engine world(BenchOptions());
    MakeRoots(state.range(0));
    engine::SceneObject* container = engine::SceneObject::Create("container");
    const engine::Template figure("Figure", [](engine::SceneObject& root) {
        root.AddComponent<Part>();
        engine::SceneObject::Create("hat", &root.GetTransform());
    });
    for (auto _ : state) {
        for (int64_t i = 0; i < state.range(0); ++i) engine::Instantiate(figure, &container->GetTransform());
        state.PauseTiming();
        for (int i = container->ChildCount() - 1; i >= 0; --i) engine::Destroy(container->ChildObject(i));
        world.Step(1.0 / 60.0);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InstantiateUnderParent)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
