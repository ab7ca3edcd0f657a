#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtx/norm.hpp>

#include "../PuzzleTestScene.h"
#include "engine/core/Objects.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

namespace {

using puzzle_test::PuzzleTestScene;
using Veltrasko::PathPoint;
using Veltrasko::Stickman;
using Veltrasko::StickmanColor;

// Frames of 1/60 s: a 0.5 s walk made in one frame arrives 30 frames later.
constexpr int kWalkFrames = 30;

// A lone stickman on a straight path of slots at z = 0..9 (facing +Z).
class StickmanTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = std::make_unique<PuzzleTestScene>(*engine);
        stickman = engine::Instantiate<Stickman>(PuzzleTestScene::StickmanTemplate(StickmanColor::Green), nullptr);
        stickman->SetItem(scene->stickmanManager->FoundStickmanModel(StickmanColor::Green), false, nullptr);
    }
    void TearDown() override {
        scene.reset();
        EngineTest::TearDown();
    }
    // A new engine and stickman for the next case of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }
    PathPoint& Slot(int index) { return *scene->Slot(index); }
    glm::vec3 Position() const { return stickman->GetTransform().Position(); }
    void StandOn(int index) {
        stickman->GetTransform().SetPosition(Slot(index).GetTransform().Position());
        stickman->SetPathPoint(&Slot(index));
    }
    int Triggered(const char* name) const { return stickman->GetAnimationController()->TriggerCount(name); }

    std::unique_ptr<PuzzleTestScene> scene;
    Stickman* stickman = nullptr;
};

TEST_F(StickmanTest, SetItemMarksTargetsAndShowsOnlyTheirAccessories) {
    struct Case {
        const char* name;
        bool templateAccessoryActive;
        bool isTarget;
        bool accessoryActiveAfter;
    };
    const std::vector<Case> cases = {
        {"target shows its accessories", false, true, true},
        {"non-target keeps the hidden template accessory", false, false, false},
        {"non-target keeps a shown template accessory", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* made = engine::Instantiate<Stickman>(PuzzleTestScene::StickmanTemplate(StickmanColor::Red), nullptr);
        made->accessory.front()->SetActive(c.templateAccessoryActive);
        made->SetItem(scene->stickmanManager->FoundStickmanModel(StickmanColor::Red), c.isTarget, &Slot(2));
        EXPECT_EQ(made->IsTargetObj(), c.isTarget);
        EXPECT_EQ(made->accessory.front()->ActiveSelf(), c.accessoryActiveAfter);
        EXPECT_EQ(made->GetPathPoint(), &Slot(2));
        EXPECT_EQ(made->GetColor(), StickmanColor::Red);
        EXPECT_EQ(made->collider.Get(), made->GetComponent<engine::Collider>());
    }
}

TEST_F(StickmanTest, MoveWalksTurnsAndEndsIdleAndStill) {
    struct Case {
        const char* name;
        int from;
        int to;
        int walking;
    };
    // A stickman already on its slot fires no "walking" but still ends with "idle" after 0.5 s.
    for (const Case& c : {Case{"to another slot", 5, 2, 1}, Case{"to its own slot", 3, 3, 0}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        StandOn(c.from);
        stickman->GetTransform().SetEulerAngles({0, 90, 0});
        stickman->SetIsMoving(true);
        stickman->Move(Slot(c.to));
        EXPECT_EQ(Triggered("walking"), c.walking);
        Frames(kWalkFrames - 1);
        EXPECT_TRUE(stickman->IsMoving());
        EXPECT_EQ(Triggered("idle"), 0);
        Frame();
        EXPECT_FALSE(stickman->IsMoving());
        EXPECT_EQ(Triggered("idle"), 1);
        EXPECT_EQ(stickman->GetAnimationController()->CurrentState(), "idle");
        EXPECT_LT(glm::distance(Position(), Slot(c.to).GetTransform().Position()), 1e-4f);
        EXPECT_LT(glm::distance(stickman->GetTransform().Forward(), Slot(c.to).GetTransform().Forward()), 1e-3f);
        EXPECT_EQ(stickman->GetPathPoint(), &Slot(c.from)) << "Move leaves the slot record to its caller";
    }
}

TEST_F(StickmanTest, MovePathRunsThroughTheSlotsAndTakesTheLastAsItsSlot) {
    StandOn(6);
    stickman->SetIsMoving(true);
    stickman->MovePath({&Slot(5), &Slot(4), &Slot(3)});
    EXPECT_EQ(Triggered("running"), 1);
    Frames(kWalkFrames / 2);
    EXPECT_TRUE(stickman->IsMoving());
    EXPECT_EQ(stickman->GetPathPoint(), &Slot(6));
    Frames(kWalkFrames / 2);
    EXPECT_FALSE(stickman->IsMoving());
    EXPECT_EQ(stickman->GetPathPoint(), &Slot(3));
    EXPECT_EQ(Triggered("idle"), 1);
    EXPECT_LT(glm::distance(Position(), Slot(3).GetTransform().Position()), 1e-4f);
}

TEST_F(StickmanTest, MovePathEndingOnItsOwnSlotDoesNotRun) {
    StandOn(3);
    stickman->SetIsMoving(true);
    stickman->MovePath({&Slot(3)});
    EXPECT_EQ(Triggered("running"), 0);
    Frames(kWalkFrames);
    EXPECT_FALSE(stickman->IsMoving());
}

TEST_F(StickmanTest, MovePathWithNoSlotsEndsTheMoveAtOnceWithoutTriggers) {
    StandOn(4);
    stickman->SetIsMoving(true);
    stickman->MovePath({});
    EXPECT_FALSE(stickman->IsMoving());
    Frames(kWalkFrames);
    EXPECT_EQ(Triggered("running"), 0);
    EXPECT_EQ(Triggered("idle"), 0);
    EXPECT_EQ(stickman->GetPathPoint(), &Slot(4));
}

TEST_F(StickmanTest, MovePathWithNoSlotsLetsARunningPlacementFinishTheMove) {
    StandOn(6);
    stickman->SetIsMoving(true);
    stickman->Move(Slot(2));
    Frames(5);
    stickman->MovePath({});
    EXPECT_TRUE(stickman->IsMoving());
    Frames(kWalkFrames);
    EXPECT_FALSE(stickman->IsMoving());
    EXPECT_LT(glm::distance(Position(), Slot(2).GetTransform().Position()), 1e-4f);
}

// An overtaken walk never finishes: it neither ends the new walk's move early nor writes back
// its own slot.
TEST_F(StickmanTest, NewWalkStopsTheOvertakenOneWithoutItsCompletion) {
    struct Case {
        const char* name;
        bool firstIsPath;
        bool secondIsPath;
    };
    const std::vector<Case> cases = {
        {"path then path", true, true},
        {"move then path", false, true},
        {"path then move", true, false},
        {"move then move", false, false},
    };
    constexpr int kOvertakeAfter = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        StandOn(8);
        stickman->SetIsMoving(true);
        if (c.firstIsPath) {
            stickman->MovePath({&Slot(7), &Slot(6), &Slot(5)});
        } else {
            stickman->Move(Slot(5));
        }
        Frames(kOvertakeAfter);
        stickman->SetIsMoving(true);
        if (c.secondIsPath) {
            stickman->MovePath({&Slot(4), &Slot(3)});
        } else {
            stickman->SetPathPoint(&Slot(3));
            stickman->Move(Slot(3));
        }
        // The first walk would have arrived here.
        Frames(kWalkFrames - kOvertakeAfter);
        EXPECT_TRUE(stickman->IsMoving());
        EXPECT_NE(stickman->GetPathPoint(), &Slot(5));
        Frames(kOvertakeAfter);
        EXPECT_FALSE(stickman->IsMoving());
        EXPECT_EQ(stickman->GetPathPoint(), &Slot(3));
        EXPECT_LT(glm::distance(Position(), Slot(3).GetTransform().Position()), 1e-4f);
        EXPECT_EQ(Triggered("idle"), 1);
    }
}

// A slot remembers its angles for the walks to it; turned since, both kinds of walk face its new way.
TEST_F(StickmanTest, WalksToATurnedSlotFaceItsNewRotation) {
    for (bool alongSlots : {false, true}) {
        SCOPED_TRACE(alongSlots ? "MovePath" : "Move");
        Fresh();
        StandOn(5);
        const auto walkTo = [&](PathPoint& slot) {
            if (alongSlots) {
                stickman->MovePath({&Slot(4), &slot});
            } else {
                stickman->Move(slot);
            }
            Frames(kWalkFrames + 1);
        };
        walkTo(Slot(3));
        Slot(3).GetTransform().SetEulerAngles({0.0f, 120.0f, 0.0f});
        StandOn(5);
        walkTo(Slot(3));
        const glm::quat facing = stickman->GetTransform().Rotation();
        const glm::quat slot = Slot(3).GetTransform().Rotation();
        EXPECT_GT(std::abs(glm::dot(facing, slot)), 0.9999f);
    }
}

TEST_F(StickmanTest, DestroyedStickmanStopsItsWalk) {
    StandOn(8);
    stickman->Move(Slot(0));
    Frames(5);
    engine::SceneObject& body = stickman->GetSceneObject();
    // Only the component goes: its object stays to show whether the walk went on.
    engine::Destroy(stickman);
    Frame();
    const glm::vec3 stopped = body.GetTransform().Position();
    Frames(kWalkFrames);
    EXPECT_EQ(body.GetTransform().Position(), stopped);
    EXPECT_FALSE(engine::Tweens::IsTweening(&body.GetTransform()));
    EXPECT_EQ(engine->Tweens().Walks().Count(), 0);
}

TEST_F(StickmanTest, SpawnWalkGoesToTheLocalZAndIdles) {
    engine::SceneObject* spawn = engine::SceneObject::Create("Spawn");
    spawn->GetTransform().SetPosition({3, 0, 3});
    stickman->GetTransform().SetParent(&spawn->GetTransform(), false);
    stickman->GetTransform().SetLocalPosition({0, 0, 1});
    stickman->PlaySpawnWalkAnim(-0.5f);
    EXPECT_EQ(stickman->GetAnimationController()->CurrentState(), "walking");
    Frames(kWalkFrames);
    EXPECT_EQ(stickman->GetAnimationController()->CurrentState(), "idle");
    EXPECT_NEAR(stickman->GetTransform().LocalPosition().z, -0.5f, 1e-5f);
    EXPECT_FALSE(stickman->IsMoving());
}

TEST_F(StickmanTest, HeldStickmanIsOutOfReachUntilLetGo) {
    stickman->Selected();
    EXPECT_TRUE(stickman->selected);
    EXPECT_FALSE(stickman->IsColliderEnabled());
    stickman->LeaveStickman();
    EXPECT_FALSE(stickman->selected);
    EXPECT_TRUE(stickman->IsColliderEnabled());
}

TEST_F(StickmanTest, ReturnToSpawnPointMakesItPickableThere) {
    Veltrasko::SpawnPoint* spawn = scene->AddSpawnPoint({4, 0, 6});
    stickman->SetSpawnPoint(spawn);
    stickman->GetTransform().SetPosition({1, 0, 2});
    stickman->Selected();
    stickman->ReturnToSpawnPoint();
    Frames(12);  // 0.2 s
    EXPECT_LT(glm::distance(Position(), glm::vec3(4, 0, 6)), 1e-4f);
    EXPECT_EQ(stickman->GetSceneObject().layer, PuzzleTestScene::kStickmanLayer);
    EXPECT_TRUE(stickman->IsColliderEnabled());
    EXPECT_FALSE(stickman->selected);
}

TEST_F(StickmanTest, HidingTurnsEveryMeshOff) {
    stickman->SetMeshesVisible(false);
    for (const auto& mesh : stickman->GetMeshRenderers()) EXPECT_FALSE(mesh->IsEnabled());
    stickman->SetMeshesVisible(true);
    for (const auto& mesh : stickman->GetMeshRenderers()) EXPECT_TRUE(mesh->IsEnabled());
}

}  // namespace
