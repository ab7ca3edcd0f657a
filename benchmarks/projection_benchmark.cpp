// The hot maths under every frame: projecting world points through a camera that
// sits under a rig (as the level's camera does), and the tween-style writes and
// reads of a transform deep in a hierarchy.
// Run: build/benchmarks/projection_benchmark
#include <benchmark/benchmark.h>

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "benchmarks/BenchmarkEngine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "view/WorldProjection.h"

namespace {

constexpr int kPoints = 10000;

// A camera two levels under the root, looking down at a grid of points in front of it.
struct ProjectionFixture {
    std::unique_ptr<engine::Engine> engine;
    engine::Camera* camera = nullptr;
    std::vector<glm::vec3> points;

    ProjectionFixture() {
        engine = std::make_unique<engine::Engine>(benchmarks::BenchOptions(3, "popline-projection-bench"));
        engine->SetScreenSize(540, 960);
        engine::SceneObject* rig = engine::SceneObject::Create("Rig");
        rig->GetTransform().SetPosition({0.0f, 2.0f, -1.0f});
        rig->GetTransform().SetEulerAngles({0.0f, 10.0f, 0.0f});
        engine::SceneObject* arm = engine::SceneObject::Create("Arm", &rig->GetTransform());
        arm->GetTransform().SetLocalPosition({0.0f, 18.0f, -9.0f});
        engine::SceneObject* cameraObject = engine::SceneObject::Create("Camera", &arm->GetTransform());
        camera = &cameraObject->AddComponent<engine::Camera>();
        cameraObject->GetTransform().LookAt({0.0f, 0.0f, 5.0f});
        points.reserve(kPoints);
        for (int i = 0; i < kPoints; ++i) {
            points.push_back({static_cast<float>(i % 100) * 0.2f - 10.0f, 0.0f, static_cast<float>(i / 100) * 0.3f});
        }
    }
};

void BM_WorldToScreen(benchmark::State& state) {
    ProjectionFixture fixture;
    for (auto _ : state) {
        glm::vec3 sum{0.0f};
        for (const glm::vec3& point : fixture.points) sum += fixture.camera->WorldToScreen(point);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_WorldToScreen)->Unit(benchmark::kMicrosecond);

// What the views call: the main camera's projection with its pixels per unit.
void BM_WorldProjectionProject(benchmark::State& state) {
    ProjectionFixture fixture;
    for (auto _ : state) {
        float sum = 0.0f;
        for (const glm::vec3& point : fixture.points) {
            if (auto projected = Veltrasko::WorldProjection::Project(point)) sum += projected->pixelsPerUnit;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_WorldProjectionProject)->Unit(benchmark::kMicrosecond);

// The same points through one projection taken for the whole drawing, as a figure draws its joints.
void BM_FrameProjectionProject(benchmark::State& state) {
    ProjectionFixture fixture;
    for (auto _ : state) {
        const Veltrasko::FrameProjection view(*fixture.camera);
        float sum = 0.0f;
        for (const glm::vec3& point : fixture.points) {
            if (auto projected = view.Project(point)) sum += projected->pixelsPerUnit;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_FrameProjectionProject)->Unit(benchmark::kMicrosecond);

// What every view asks first in every frame: the main camera (here one of three registered).
void BM_MainCamera(benchmark::State& state) {
    ProjectionFixture fixture;
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject::Create("Other camera")->AddComponent<engine::Camera>().isMainCamera = false;
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::Camera::Main());
}
BENCHMARK(BM_MainCamera);

// A chain of `depth` transforms; every iteration writes the world rotation and position of
// the deepest one and reads its world values back, as a rotation tween and a view do.
void BM_DeepTransformWriteRead(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    auto world = std::make_unique<engine::Engine>(benchmarks::BenchOptions(3, "popline-projection-bench"));
    engine::Transform* parent = nullptr;
    for (int i = 0; i < depth; ++i) {
        engine::SceneObject* object = engine::SceneObject::Create("Link", parent);
        object->GetTransform().SetLocalPosition({0.0f, 0.5f, 1.0f});
        object->GetTransform().SetLocalEulerAngles({0.0f, 7.0f, 3.0f});
        parent = &object->GetTransform();
    }
    engine::Transform& leaf = *parent;
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.01f;
        leaf.SetRotation(glm::angleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f)));
        leaf.SetPosition({angle, 0.0f, 1.0f});
        glm::vec3 read = leaf.Position() + leaf.Forward() + leaf.InverseTransformPoint({1.0f, 2.0f, 3.0f});
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_DeepTransformWriteRead)->Arg(2)->Arg(8);

}  // namespace

BENCHMARK_MAIN();
