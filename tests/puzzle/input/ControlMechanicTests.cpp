#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "../InputTestRig.h"
#include "../PuzzleTestScene.h"
#include "engine/core/SceneObject.h"
#include "framework/GameConstants.h"
#include "puzzle/content/StickmanColor.h"
#include "puzzle/hud/LevelCanvas.h"
#include "puzzle/input/ControlMechanic.h"
#include "puzzle/queue/SpawnPoint.h"
#include "puzzle/queue/Stickman.h"
#include "support/EngineTest.h"

namespace {

using puzzle_test::InputTestRig;
using puzzle_test::PuzzleTestScene;
using Veltrasko::LEVEL_EVENTS;
using Veltrasko::Stickman;
using Veltrasko::StickmanColor;

constexpr int kReturnFrames = 13;  // a 0.2 s tween made in frame N is done in frame N + 12

// A queue of eight along +Z at z = 0..7 (alternating colours, so no drop of Purple matches) and
// one Purple stickman waiting at (4, 0, 0), beside the queue.
class ControlMechanicTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = std::make_unique<PuzzleTestScene>(*engine);
        rig = std::make_unique<InputTestRig>(*scene);
        scene->BuildQueueAtRest({StickmanColor::Red, StickmanColor::Green, StickmanColor::Red, StickmanColor::Green,
                                 StickmanColor::Red, StickmanColor::Green, StickmanColor::Red, StickmanColor::Green});
        ASSERT_EQ(scene->Snapshot().queue.size(), 8u);
        spawnPoint = scene->AddSpawnPoint({4.0f, 0.0f, 0.0f});
        waiting = scene->SpawnWaiting(StickmanColor::Purple, spawnPoint);
        scene->recorder->Listen(
            {LEVEL_EVENTS::SELECT_STICKMAN, LEVEL_EVENTS::INSERT_STICKMAN, LEVEL_EVENTS::LEAVE_STICKMAN});
    }

    // The members an INSERT_STICKMAN named as neighbours, as queue stickmen.
    std::vector<Stickman*> InsertedNeighbours() const {
        const auto inserts = scene->recorder->Of(LEVEL_EVENTS::INSERT_STICKMAN);
        if (inserts.size() != 1) return {};
        return inserts.front()->Stickmen();
    }

    // The stickman went back to its spawn point, is on the pick layer and can be picked again.
    void ExpectBackAndPickable(Stickman& stickman) {
        Frames(kReturnFrames);
        const glm::vec3 home = spawnPoint->GetTransform().Position();
        EXPECT_NEAR(glm::distance(stickman.GetTransform().Position(), home), 0.0f, 1e-4f);
        EXPECT_EQ(stickman.GetSceneObject().layer, PuzzleTestScene::kStickmanLayer);
        EXPECT_TRUE(stickman.IsColliderEnabled());
        EXPECT_FALSE(rig->control->selectedStickman);

        rig->Press(stickman.GetTransform().Position());
        EXPECT_EQ(rig->control->selectedStickman.Get(), &stickman);
        EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::SELECT_STICKMAN), 2);
        rig->Release();
    }

    std::unique_ptr<PuzzleTestScene> scene;
    std::unique_ptr<InputTestRig> rig;
    Veltrasko::SpawnPoint* spawnPoint = nullptr;
    Stickman* waiting = nullptr;
};

TEST_F(ControlMechanicTest, ReleaseFindsTheNeighboursRoundTheDropPoint) {
    struct Case {
        const char* name;
        glm::vec3 dropPoint;
        float radius;
        std::vector<int> neighbours;  // queue indices, nearest first; empty: refused
    };
    // Stickman colliders have a radius of 0.4, so a member counts up to radius + 0.4 away.
    const std::vector<Case> cases = {
        {"nothing in reach", {3.0f, 0.0f, 5.0f}, 1.0f, {}},
        {"beside the head only", {0.5f, 0.0f, -0.5f}, 1.0f, {0}},
        {"beside the tail only", {0.5f, 0.0f, 7.5f}, 1.0f, {7}},
        {"beside a single middle member", {1.3f, 0.0f, 5.0f}, 1.0f, {}},
        {"between two", {0.3f, 0.0f, 2.4f}, 1.0f, {2, 3}},
        // Member 3 is in reach too; from the controller at the head it would be among the nearest.
        {"between two with a third in reach", {0.0f, 0.0f, 4.35f}, 1.2f, {4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        rig->control->radius = c.radius;
        std::vector<Stickman*> expected;
        for (int index : c.neighbours) expected.push_back(scene->At(index));

        rig->PickAndDrop(*waiting, c.dropPoint);

        EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::SELECT_STICKMAN), 1);
        EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::LEAVE_STICKMAN), 1);
        if (expected.empty()) {
            EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::INSERT_STICKMAN), 0);
            EXPECT_TRUE(Logged(engine::LogLevel::Info, "At least 2 Stickman objects were not found..."));
            ExpectBackAndPickable(*waiting);
            continue;
        }
        ASSERT_EQ(scene->recorder->Count(LEVEL_EVENTS::INSERT_STICKMAN), 1);
        EXPECT_EQ(scene->recorder->Of(LEVEL_EVENTS::INSERT_STICKMAN).front()->Stickman(), waiting);
        EXPECT_EQ(InsertedNeighbours(), expected);
        // The insertion comes before the release is announced.
        EXPECT_EQ(scene->recorder->Names().back(), std::string(LEVEL_EVENTS::LEAVE_STICKMAN));
        if (expected.size() == 2) {
            for (Stickman* neighbour : expected) {
                EXPECT_TRUE(Logged(engine::LogLevel::Info, "Stickman object: " + neighbour->GetSceneObject().name));
            }
        }
        EXPECT_FALSE(rig->control->selectedStickman);
    }
}

TEST_F(ControlMechanicTest, AFastFingerThatMovesInThePressFrameStillPicksWhatItPressed) {
    // A quick swipe can bring the press and the first moves in one frame; the stickman under the
    // press is picked, and it follows to where the finger is by the end of that frame.
    const glm::vec3 dropPoint(2.0f, 0.0f, 3.0f);
    engine->Pointers().QueuePress(0, rig->Screen(waiting->GetTransform().Position()));
    engine->Pointers().QueueMove(0, rig->Screen({3.0f, 0.0f, 1.5f}));
    engine->Pointers().QueueMove(0, rig->Screen(dropPoint));
    Frame();
    ASSERT_EQ(rig->control->selectedStickman.Get(), waiting);
    Frame();
    EXPECT_NEAR(glm::distance(waiting->GetTransform().Position(), dropPoint), 0.0f, 1e-3f);
    rig->pointer = rig->Screen(dropPoint);
    rig->Release();
    EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::LEAVE_STICKMAN), 1);
}

TEST_F(ControlMechanicTest, PressOnAQueueStickmanPicksNothing) {
    Stickman* member = scene->At(3);
    rig->Press(member->GetTransform().Position());
    EXPECT_FALSE(rig->control->selectedStickman);
    EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::SELECT_STICKMAN), 0);
    EXPECT_TRUE(member->IsColliderEnabled());
    rig->Release();
    EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::LEAVE_STICKMAN), 0);
}

TEST_F(ControlMechanicTest, HeldStickmanFollowsTheDragSurfaceOnlyAndIgnoresASecondPress) {
    rig->Press(waiting->GetTransform().Position());
    ASSERT_EQ(rig->control->selectedStickman.Get(), waiting);
    EXPECT_FALSE(waiting->IsColliderEnabled());
    const glm::vec3 start = waiting->GetTransform().Position();

    // Off the surface from the first drag event on: nothing to follow, it stays in the hand where it was.
    rig->DragTo({6.0f, 0.0f, 2.0f});
    EXPECT_NEAR(glm::distance(waiting->GetTransform().Position(), start), 0.0f, 1e-5f);

    rig->DragTo({2.0f, 0.0f, 3.0f});
    EXPECT_NEAR(glm::distance(waiting->GetTransform().Position(), glm::vec3(2.0f, 0.0f, 3.0f)), 0.0f, 1e-3f);

    rig->DragTo({6.0f, 0.0f, 2.0f});
    EXPECT_NEAR(glm::distance(waiting->GetTransform().Position(), glm::vec3(2.0f, 0.0f, 3.0f)), 0.0f, 1e-3f);

    // A second finger on another waiting stickman while one is held picks nothing.
    Stickman* other = scene->SpawnWaiting(StickmanColor::Pink, scene->AddSpawnPoint({4.0f, 0.0f, 6.0f}));
    engine->Pointers().QueuePress(1, rig->Screen(other->GetTransform().Position()));
    Frame();
    EXPECT_EQ(rig->control->selectedStickman.Get(), waiting);
    EXPECT_TRUE(other->IsColliderEnabled());
    EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::SELECT_STICKMAN), 1);

    rig->Release();
    EXPECT_FALSE(rig->control->selectedStickman);
    EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::INSERT_STICKMAN), 0);
    EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::LEAVE_STICKMAN), 1);
}

TEST_F(ControlMechanicTest, DropWithoutAMoveLeftIsRefusedLikeOneWithoutNeighbours) {
    struct Case {
        int movesLeft;
        bool inserted;
        int movesAfter;
    };
    for (const Case& c : {Case{1, true, 0}, Case{0, false, 0}, Case{-1, false, -1}}) {
        SCOPED_TRACE("moves left " + std::to_string(c.movesLeft));
        TearDown();
        SetUp();
        engine::SceneObject* hud = engine::SceneObject::Create("HUD", &scene->layout->GetTransform());
        auto& levelCanvas = hud->AddComponent<Veltrasko::LevelCanvas>();
        levelCanvas.moveCount = c.movesLeft;

        rig->PickAndDrop(*waiting, {0.3f, 0.0f, 2.4f});

        EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::INSERT_STICKMAN), c.inserted ? 1 : 0);
        EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::LEAVE_STICKMAN), 1);
        EXPECT_EQ(levelCanvas.moveCount, c.movesAfter);
        if (!c.inserted) {
            EXPECT_EQ(scene->level->IndexOf(waiting), -1);
            ExpectBackAndPickable(*waiting);
        }
    }
}

}  // namespace
