#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/pooling/ObjectPool.h"
#include "framework/pooling/ObjectSpawner.h"
#include "framework/pooling/PoolObject.h"
#include "framework/pooling/SpawnObject.h"
#include "support/EngineTest.h"

using engine::SceneObject;
using Veltrasko::ObjectSpawner;
using Veltrasko::PoolObject;
using Veltrasko::SpawnObject;

namespace {

// Counts the times the spawner hands it out.
class Bubble final : public SpawnObject {
public:
    // The count is not reset when the bubble is parked, so a value of 2 on one object proves that
    // it was reused.
    void Spawned() override { ++spawnedCount; }
    int spawnedCount = 0;
};

engine::Template BubbleTemplate() {
    return engine::Template(
        "Bubble", [](SceneObject& root) { root.AddComponent<Bubble>(); }, true);
}

class ObjectSpawnerTest : public testing_support::EngineTest {
protected:
    // Template and rate are set before any frame runs, because the first update already creates
    // the pool and spawns.
    ObjectSpawner& MakeSpawner(bool withTemplate, float rate) {
        auto& spawner = SceneObject::CreateUI("Spawner")->AddComponent<ObjectSpawner>();
        if (withTemplate) spawner.spawnObjectTemplate = BubbleTemplate();
        spawner.spawnRate = rate;
        return spawner;
    }

    // Expects a Bubble on each child and dereferences it unchecked, so put nothing else under the
    // spawner.
    static int Spawned(const ObjectSpawner& spawner) {
        int total = 0;
        for (engine::Transform* child : spawner.GetTransform().Children()) {
            total += child->GetSceneObject().GetComponent<Bubble>()->spawnedCount;
        }
        return total;
    }
};

// A rate of 0.5 seconds is 30 frames, which puts the spawns near frames 1, 31 and 61. The counts
// are read at 20, 40 and 70, far enough from those frames that rounding of the time step does not
// matter.
TEST_F(ObjectSpawnerTest, SpawnsInTheFirstUpdateThenEverySpawnRate) {
    ObjectSpawner& spawner = MakeSpawner(true, 0.5f);
    Frame();
    ASSERT_NE(spawner.spawnObjectPool, nullptr);
    EXPECT_EQ(Spawned(spawner), 1);
    Frames(19);  // 20 frames in
    EXPECT_EQ(Spawned(spawner), 1);
    Frames(20);  // 40
    EXPECT_EQ(Spawned(spawner), 2);
    Frames(30);  // 70
    EXPECT_EQ(Spawned(spawner), 3);
    EXPECT_EQ(spawner.GetTransform().ChildCount(), 3) << "none went back, so each spawn took a new copy";
    auto* group = spawner.GetTransform().GetChild(2)->GetSceneObject().GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "an opacity pool shows what it hands out";
}

// With a template, 30 frames at this rate would have given about five spawns.
TEST_F(ObjectSpawnerTest, WithoutATemplateDoesNothing) {
    ObjectSpawner& spawner = MakeSpawner(false, 0.1f);
    Frames(30);
    EXPECT_EQ(spawner.spawnObjectPool, nullptr);
    EXPECT_EQ(spawner.GetTransform().ChildCount(), 0);
}

// The one-second rate leaves room for a fade of 30 frames to end, near frame 31, before the second
// spawn is due near frame 61.
TEST_F(ObjectSpawnerTest, FadeOutGoesBackToThePoolAndTheNextSpawnReusesIt) {
    ObjectSpawner& spawner = MakeSpawner(true, 1.0f);
    Frame();
    ASSERT_EQ(spawner.GetTransform().ChildCount(), 1);
    SceneObject& bubble = spawner.GetTransform().GetChild(0)->GetSceneObject();
    auto& group = *bubble.GetComponent<engine::CanvasGroup>();

    bubble.GetComponent<Bubble>()->FadeOut(0.5f);
    Frames(15);
    EXPECT_NEAR(group.alpha, 0.5f, 0.01f);
    EXPECT_FALSE(bubble.GetComponent<PoolObject>()->isInPool);
    Frames(15);
    EXPECT_TRUE(bubble.GetComponent<PoolObject>()->isInPool);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(group.blocksPointers);

    // Brings the total to 1 + 15 + 15 + 31 = 62 frames, just past the second spawn.
    Frames(31);  // the second spawn
    EXPECT_EQ(spawner.GetTransform().ChildCount(), 1);
    EXPECT_EQ(bubble.GetComponent<Bubble>()->spawnedCount, 2);
    EXPECT_FALSE(bubble.GetComponent<PoolObject>()->isInPool);
}

TEST_F(ObjectSpawnerTest, FadeInRisesFromZeroAndDieParks) {
    // Ten seconds between spawns keeps a second bubble out of this test.
    ObjectSpawner& spawner = MakeSpawner(true, 10.0f);
    Frame();
    SceneObject& bubble = spawner.GetTransform().GetChild(0)->GetSceneObject();
    auto& group = *bubble.GetComponent<engine::CanvasGroup>();
    Bubble& spawned = *bubble.GetComponent<Bubble>();

    spawned.FadeIn(0.5f);
    // Alpha drops to 0 in the call itself, before a frame runs, so the object does not show at
    // full opacity first.
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    Frames(15);
    EXPECT_NEAR(group.alpha, 0.5f, 0.01f);
    Frames(15);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);

    // Parks at once, with no fade and no frame needed.
    spawned.Die();
    EXPECT_TRUE(bubble.GetComponent<PoolObject>()->isInPool);
}

// Null has two causes here, a parent without a UiTransform and no parent at all, so a caller has
// to allow for it.
TEST_F(ObjectSpawnerTest, ParentRectIsTheParentsRectangleOnly) {
    SceneObject* panel = SceneObject::CreateUI("Panel");
    auto& underRect = SceneObject::CreateUI("A", &panel->GetTransform())->AddComponent<Bubble>();
    SceneObject* plain = SceneObject::Create("Plain");
    auto& underPlain = SceneObject::CreateUI("B", &plain->GetTransform())->AddComponent<Bubble>();
    auto& root = SceneObject::CreateUI("C")->AddComponent<Bubble>();

    EXPECT_EQ(underRect.ParentRectT(), panel->GetUiTransform());
    EXPECT_EQ(underPlain.ParentRectT(), nullptr);
    EXPECT_EQ(root.ParentRectT(), nullptr);
}

}  // namespace
