// The one reading of a level that the state dump, the lab and the tests share: the stickman it
// calls waiting must be the one a finger picks up there, its screen points must be where a press
// lands on what it names, and its queue indices must stay the queue's own.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "InputTestRig.h"
#include "PuzzleTestScene.h"
#include "engine/core/Objects.h"
#include "puzzle/LevelSnapshot.h"
#include "puzzle/queue/SpawnPoint.h"
#include "puzzle/queue/SpawnPointController.h"
#include "puzzle/queue/Stickman.h"
#include "support/EngineTest.h"

namespace {

using puzzle_test::InputTestRig;
using puzzle_test::PuzzleTestScene;
using Veltrasko::LevelSnapshot;
using Veltrasko::Stickman;
using C = Veltrasko::StickmanColor;

// An alternating queue of eight along +Z (no drop of another colour makes a run) under the rig's
// camera, and two spawn points beside it listed by a spawn point controller that is switched off,
// so the test alone decides who waits there.
class LevelSnapshotTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = std::make_unique<PuzzleTestScene>(*engine);
        rig = std::make_unique<InputTestRig>(*scene);
        scene->BuildQueueAtRest({C::Red, C::Green, C::Red, C::Green, C::Red, C::Green, C::Red, C::Green});
        spawner = &engine::SceneObject::Create("Spawner", &scene->layout->GetTransform())
                       ->AddComponent<Veltrasko::SpawnPointController>();
        spawner->SetEnabled(false);
        for (const glm::vec3& position : {glm::vec3(4.0f, 0.0f, 0.0f), glm::vec3(4.0f, 0.0f, 6.0f)}) {
            spawner->spawnPoints.emplace_back(rig->AddSpawnPoint(position));
        }
    }

    LevelSnapshot Level() const { return LevelSnapshot::Take({scene->level, spawner, nullptr, rig->camera}); }

    Veltrasko::SpawnPoint& Point(size_t index) const { return *spawner->spawnPoints[index]; }

    // Presses where the snapshot says the stickman waiting at `spawn` is taken, drags to the point
    // between the screen points of queue slots `a` and `b` and lets go; what the press picked up.
    Stickman* DropThroughTheSnapshot(size_t spawn, int a, int b) {
        const LevelSnapshot level = Level();
        const LevelSnapshot::Waiting* waiting = level.WaitingAt(spawn);
        if (!waiting) return nullptr;
        const glm::vec2 from = waiting->grip.screen;
        const glm::vec2 to =
            0.5f * (level.queue[static_cast<size_t>(a)].slot.screen + level.queue[static_cast<size_t>(b)].slot.screen);
        engine->Pointers().QueuePress(0, from);
        Frame();
        Stickman* picked = rig->control->selectedStickman.Get();
        for (int i = 1; i <= 6; ++i) {
            engine->Pointers().QueueMove(0, glm::mix(from, to, static_cast<float>(i) / 6.0f));
            Frame();
        }
        engine->Pointers().QueueRelease(0, to);
        Frame();
        EXPECT_TRUE(scene->RunUntilAtRest());
        return picked;
    }

    std::unique_ptr<PuzzleTestScene> scene;
    std::unique_ptr<InputTestRig> rig;
    Veltrasko::SpawnPointController* spawner = nullptr;
};

TEST_F(LevelSnapshotTest, PressingWhereItSaysPicksUpTheWaitingStickmanAndDropsItBetweenTheSlotsNamed) {
    Stickman* purple = scene->SpawnWaiting(C::Purple, &Point(1));
    Frames(31);  // the walk-in
    ASSERT_EQ(Level().waiting.size(), 1u);
    EXPECT_EQ(Level().WaitingAt(0), nullptr) << "an empty spawn point has nobody waiting";

    EXPECT_EQ(DropThroughTheSnapshot(1, 2, 3), purple);

    const LevelSnapshot after = Level();
    EXPECT_EQ(after.IndexOf(purple), 3) << "let go between slots 2 and 3";
    EXPECT_EQ(
        PuzzleTestScene::Names(after.QueueColors()),
        PuzzleTestScene::Names({C::Red, C::Green, C::Red, C::Purple, C::Green, C::Red, C::Green, C::Red, C::Green}));
}

TEST_F(LevelSnapshotTest, ADroppedStickmanStillUnderItsSpawnPointIsNotWaitingThere) {
    // A dropped stickman keeps its spawn point: after a refill the point holds a queue member too.
    Stickman* first = scene->SpawnWaiting(C::Purple, &Point(0));
    Frames(31);
    ASSERT_EQ(DropThroughTheSnapshot(0, 4, 5), first);
    ASSERT_EQ(first->GetSpawnPoint(), &Point(0));
    ASSERT_GE(Level().IndexOf(first), 0);
    EXPECT_EQ(Level().WaitingAt(0), nullptr) << "the point's only stickman is in the queue";

    Stickman* second = scene->SpawnWaiting(C::Blue, &Point(0));
    Frames(31);
    const LevelSnapshot level = Level();
    ASSERT_NE(level.WaitingAt(0), nullptr);
    EXPECT_EQ(level.WaitingAt(0)->stickman, second);
    EXPECT_EQ(level.WaitingAt(0)->color, C::Blue);
    EXPECT_EQ(DropThroughTheSnapshot(0, 0, 1), second) << "the press lands on the new one, not the queue member";
}

TEST_F(LevelSnapshotTest, AMemberDestroyedBeforeTheQueueLooksAgainKeepsItsIndex) {
    Stickman* third = scene->At(2);
    Stickman* fourth = scene->At(3);
    engine::Destroy(&third->GetSceneObject());
    Frame();

    const LevelSnapshot level = Level();
    ASSERT_EQ(level.queue.size(), 8u) << "the queue forgets it on its next placement only";
    EXPECT_EQ(level.At(2), nullptr);
    EXPECT_EQ(level.IndexOf(fourth), 3) << "the members behind keep the indices a drop is aimed by";
    EXPECT_EQ(level.QueueColors().size(), 7u) << "a gone member has no colour to show";
}

TEST_F(LevelSnapshotTest, BusyFromADropUntilTheQueueIsStill) {
    EXPECT_FALSE(Level().busy);
    scene->DropNew(C::Purple, {0, 1});
    Frame();
    EXPECT_TRUE(Level().busy) << "the queue makes room for the dropped stickman";
    ASSERT_TRUE(scene->RunUntilAtRest());
    EXPECT_FALSE(Level().busy);
}

}  // namespace
