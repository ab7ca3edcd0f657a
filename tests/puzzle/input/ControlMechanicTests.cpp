#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "../InputTestRig.h"
#include "../PuzzleTestScene.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/services/RecordingHaptics.h"
#include "framework/GameConstants.h"
#include "puzzle/content/StickmanColor.h"
#include "puzzle/hud/LevelCanvas.h"
#include "puzzle/input/ControlMechanic.h"
#include "puzzle/input/DropPreview.h"
#include "puzzle/queue/SpawnPoint.h"
#include "puzzle/queue/Stickman.h"
#include "support/EngineTest.h"

namespace {

using puzzle_test::InputTestRig;
using puzzle_test::PuzzleTestScene;
using Veltrasko::LEVEL_EVENTS;
using Veltrasko::Stickman;
using Veltrasko::StickmanColor;

// The refusal's shake, then a 0.2 s flight home (a 0.2 s tween made in frame N is done in frame N + 12).
constexpr int kReturnFrames = 13 + static_cast<int>(Veltrasko::ControlMechanic::kRefuseShakeSeconds * 60.0f) + 1;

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

// ---- What a drop would do, and what it does -----------------------------------------

// A queue from a string of colour letters along +Z at z = 0, 1, ..., a HUD with ten moves and
// one stickman of the held colour waiting at (4, 0, 0).
class DropOutcomeTest : public testing_support::EngineTest {
protected:
    static StickmanColor ColorOf(char letter) {
        switch (letter) {
            case 'R': return StickmanColor::Red;
            case 'G': return StickmanColor::Green;
            case 'B': return StickmanColor::Blue;
            case 'Y': return StickmanColor::Yellow;
            case 'P': return StickmanColor::Purple;
            default: return StickmanColor::White;
        }
    }
    static std::vector<StickmanColor> ColorsOf(const std::string& letters) {
        std::vector<StickmanColor> colors;
        for (char letter : letters) colors.push_back(ColorOf(letter));
        return colors;
    }

    void Build(const std::string& queue, char held) {
        scene = std::make_unique<PuzzleTestScene>(*engine);
        rig = std::make_unique<InputTestRig>(*scene);
        scene->BuildQueueAtRest(ColorsOf(queue));
        ASSERT_EQ(scene->Snapshot().queue.size(), queue.size());
        hud =
            &engine::SceneObject::Create("HUD", &scene->layout->GetTransform())->AddComponent<Veltrasko::LevelCanvas>();
        hud->moveCount = 10;
        spawnPoint = rig->AddSpawnPoint({4.0f, 0.0f, 0.0f});
        waiting = scene->SpawnWaiting(ColorOf(held), spawnPoint);
        scene->recorder->Listen({LEVEL_EVENTS::SELECT_STICKMAN, LEVEL_EVENTS::INSERT_STICKMAN,
                                 LEVEL_EVENTS::LEAVE_STICKMAN, LEVEL_EVENTS::LEVEL_COMPLETED,
                                 LEVEL_EVENTS::LEVEL_FAILED});
    }

    std::unique_ptr<PuzzleTestScene> scene;
    std::unique_ptr<InputTestRig> rig;
    Veltrasko::LevelCanvas* hud = nullptr;
    Veltrasko::SpawnPoint* spawnPoint = nullptr;
    Stickman* waiting = nullptr;
};

// The preview the player sees while holding is what the release then does: where the stickman
// goes and whether a run pops, for a table of queues and drop points.
TEST_F(DropOutcomeTest, ThePreviewWhileHeldIsWhatTheReleaseDoes) {
    struct Case {
        const char* queue;
        char held;
        glm::vec3 dropPoint;
        int index;  // where the preview says it goes; -1: refused
        int pops;   // the length of the run that pops; 0: none
        const char* queueAfter;
        bool otherWaitingBesideTheHead = false;
    };
    const std::vector<Case> cases = {
        {"RGBRG", 'B', {0.3f, 0.0f, 1.5f}, 2, 0, "RGBBRG"},
        {"RGBBR", 'B', {0.3f, 0.0f, 1.5f}, 2, 3, "RGR"},
        {"RGBBR", 'B', {0.3f, 0.0f, 2.5f}, 3, 3, "RGR"},
        {"RBBGR", 'B', {0.5f, 0.0f, -0.5f}, 0, 0, "BRBBGR"},
        {"BBRGR", 'B', {0.5f, 0.0f, -0.5f}, 0, 3, "RGR"},
        {"RGYY", 'Y', {0.5f, 0.0f, 3.5f}, 4, 3, "RG"},
        {"GRRG", 'R', {0.3f, 0.0f, 1.5f}, 2, 3, "GG"},
        {"RGRG", 'G', {1.3f, 0.0f, 2.0f}, -1, 0, "RGRG"},
        {"RGRG", 'G', {3.0f, 0.0f, 5.0f}, -1, 0, "RGRG"},
        // Beside the head and a stickman waiting there: no queue member pair, so no place.
        {"GGRB", 'G', {0.55f, 0.0f, -0.6f}, -1, 0, "GGRB", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.queue) + " + " + c.held + " at z " + std::to_string(c.dropPoint.z));
        TearDown();
        SetUp();
        Build(c.queue, c.held);
        if (c.otherWaitingBesideTheHead)
            scene->SpawnWaiting(StickmanColor::Pink, rig->AddSpawnPoint({1.1f, 0.0f, -0.7f}));

        rig->Press(waiting->GetTransform().Position());
        rig->DragTo(c.dropPoint);
        const Veltrasko::DropPreview preview = rig->control->Preview();
        EXPECT_EQ(preview.held.Get(), waiting);
        EXPECT_EQ(preview.Accepted(), c.index >= 0);
        if (c.index >= 0) {
            EXPECT_EQ(preview.index, c.index);
            EXPECT_EQ(preview.WouldPop(), c.pops > 0);
            if (c.pops > 0) EXPECT_EQ(preview.run.Length(), c.pops);
        }
        rig->Release();
        ASSERT_TRUE(scene->RunUntilAtRest());

        // What the release did, against what was shown.
        EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::INSERT_STICKMAN), preview.Accepted() ? 1 : 0);
        EXPECT_EQ(hud->moveCount, preview.Accepted() ? 9 : 10);
        std::vector<StickmanColor> expected = ColorsOf(c.queue);
        if (preview.Accepted()) {
            expected.insert(expected.begin() + preview.index, waiting ? ColorOf(c.held) : StickmanColor::White);
            if (preview.WouldPop())
                expected.erase(expected.begin() + preview.run.first, expected.begin() + preview.run.last + 1);
        }
        EXPECT_EQ(PuzzleTestScene::Names(scene->QueueColors()), PuzzleTestScene::Names(expected));
        EXPECT_EQ(PuzzleTestScene::Names(scene->QueueColors()), PuzzleTestScene::Names(ColorsOf(c.queueAfter)));
    }
}

// Once the HUD has published the result the board takes nothing until the next sub-level: no
// pick, no drop, no move; a stickman held at that moment goes home, and a new sub-level's HUD
// lets the waiting stickmen be picked again.
TEST_F(DropOutcomeTest, AfterTheResultTheBoardTakesNothingUntilTheNextSubLevel) {
    enum class Result { Won, Lost };
    enum class When { BeforeThePress, WhileHeld };
    struct Case {
        const char* name;
        Result result;
        When when;
        bool pressOnly;     // a press and no drag
        bool nextSubLevel;  // a new HUD before the press, as the next sub-level's screen has
    };
    const std::vector<Case> cases = {
        {"drop after a win", Result::Won, When::BeforeThePress, false, false},
        {"drop after a loss", Result::Lost, When::BeforeThePress, false, false},
        {"pick after a loss", Result::Lost, When::BeforeThePress, true, false},
        {"held while the win arrives", Result::Won, When::WhileHeld, false, false},
        {"held while the loss arrives", Result::Lost, When::WhileHeld, false, false},
        {"next sub-level set up", Result::Won, When::BeforeThePress, false, true},
    };
    const glm::vec3 betweenTwo(0.3f, 0.0f, 1.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Build("RGBRG", 'P');
        const glm::vec3 home = spawnPoint->GetTransform().Position();
        auto publish = [&] {
            if (c.result == Result::Won) {
                ASSERT_TRUE(hud->PublishLevelCompleted());
            } else {
                ASSERT_TRUE(hud->PublishLevelFailed());
            }
        };

        if (c.when == When::BeforeThePress) publish();
        if (c.nextSubLevel) {
            engine::Destroy(&hud->GetSceneObject());
            Frame();
            hud = &engine::SceneObject::Create("HUD 2", &scene->layout->GetTransform())
                       ->AddComponent<Veltrasko::LevelCanvas>();
            hud->moveCount = 10;
        }
        rig->Press(waiting->GetTransform().Position());
        if (!c.pressOnly) rig->DragTo(betweenTwo);
        if (c.when == When::WhileHeld) {
            ASSERT_EQ(rig->control->selectedStickman.Get(), waiting);
            publish();
            Frame();
            EXPECT_FALSE(rig->control->selectedStickman) << "the hold ends with the result";
            EXPECT_FALSE(waiting->selected);
            rig->DragTo(betweenTwo + glm::vec3(0.0f, 0.0f, 1.0f));
        }
        rig->Release();
        ASSERT_TRUE(scene->RunUntilAtRest());
        Frames(kReturnFrames);

        if (c.nextSubLevel) {
            EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::INSERT_STICKMAN), 1);
            EXPECT_EQ(hud->moveCount, 9);
            EXPECT_EQ(PuzzleTestScene::Names(scene->QueueColors()), PuzzleTestScene::Names(ColorsOf("RGPBRG")));
            continue;
        }
        EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::INSERT_STICKMAN), 0);
        EXPECT_EQ(hud->moveCount, 10) << "no move is counted";
        EXPECT_EQ(PuzzleTestScene::Names(scene->QueueColors()), PuzzleTestScene::Names(ColorsOf("RGBRG")));
        EXPECT_EQ(scene->level->IndexOf(waiting), -1);
        EXPECT_FALSE(rig->control->selectedStickman);
        EXPECT_EQ(scene->sounds->Count("refuse"), 0) << "the player did nothing wrong";
        if (c.when == When::WhileHeld) {
            // Picked before the result, let go by it: one pick, one release, and it is home.
            EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::SELECT_STICKMAN), 1);
            EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::LEAVE_STICKMAN), 1);
        } else {
            EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::SELECT_STICKMAN), 0);
            EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::LEAVE_STICKMAN), 0);
            EXPECT_EQ(scene->sounds->Count("pick"), 0);
        }
        EXPECT_NEAR(glm::distance(waiting->GetTransform().Position(), home), 0.0f, 1e-4f);
        EXPECT_EQ(waiting->GetSceneObject().layer, PuzzleTestScene::kStickmanLayer);
    }
}

// A pick is felt and heard lightly; a refused drop shakes across the screen where it was let go
// and says so softly before it flies home; a taken drop does neither.
TEST_F(DropOutcomeTest, PickAndRefusalAreHeardAndFelt) {
    struct Case {
        const char* name;
        glm::vec3 dropPoint;
        int movesLeft;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"taken", {0.3f, 0.0f, 1.5f}, 10, false},
        {"no neighbours", {3.0f, 0.0f, 5.0f}, 10, true},
        {"no move left", {0.3f, 0.0f, 1.5f}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Build("RGBRG", 'P');
        hud->moveCount = c.movesLeft;
        auto& haptics = static_cast<engine::RecordingHaptics&>(engine->Haptics());

        rig->Press(waiting->GetTransform().Position());
        EXPECT_EQ(scene->sounds->played, std::vector<std::string>{"pick"});
        EXPECT_EQ(haptics.Performed(), std::vector<engine::HapticPreset>{engine::HapticPreset::LightImpact});
        rig->DragTo(c.dropPoint);
        const glm::vec3 letGo = waiting->GetTransform().Position();
        rig->Release();
        EXPECT_EQ(scene->sounds->Count("refuse"), c.refused ? 1 : 0);
        EXPECT_EQ(haptics.Performed().size(), 1u) << "only the pick is felt";
        if (!c.refused) {
            EXPECT_EQ(scene->sounds->Count("insert"), 1);
            continue;
        }
        // The shake: it leaves the spot where it was let go sideways on screen, not towards home.
        float widest = 0.0f;
        const int shakeFrames = static_cast<int>(Veltrasko::ControlMechanic::kRefuseShakeSeconds * 60.0f);
        for (int frame = 0; frame < shakeFrames; ++frame) {
            Frame();
            const glm::vec2 onScreen = rig->Screen(waiting->GetTransform().Position()) - rig->Screen(letGo);
            widest = std::max(widest, std::abs(onScreen.x));
            EXPECT_LT(std::abs(onScreen.y), 1.0f);
        }
        EXPECT_GT(widest, 4.0f) << "pixels across the screen";
        Frames(kReturnFrames - shakeFrames);
        EXPECT_NEAR(glm::distance(waiting->GetTransform().Position(), spawnPoint->GetTransform().Position()), 0.0f,
                    1e-4f);
    }
}

// A refused stickman can be taken again while it still shakes, and then stays in the hand.
TEST_F(DropOutcomeTest, ARefusedStickmanCanBeTakenAgainMidShake) {
    Build("RGBRG", 'P');
    rig->PickAndDrop(*waiting, {3.0f, 0.0f, 5.0f});
    ASSERT_EQ(scene->sounds->Count("refuse"), 1);
    Frames(3);
    rig->Press(waiting->GetTransform().Position());
    ASSERT_EQ(rig->control->selectedStickman.Get(), waiting);
    const glm::vec3 inHand = waiting->GetTransform().Position();
    Frames(kReturnFrames);
    EXPECT_NEAR(glm::distance(waiting->GetTransform().Position(), inHand), 0.0f, 1e-5f)
        << "not sent home from the hand";
    rig->Release();
}

}  // namespace
