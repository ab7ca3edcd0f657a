#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtx/norm.hpp>

#include "../PuzzleTestScene.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "puzzle/tutorial/TutorialListener.h"
#include "puzzle/tutorial/TutorialManager.h"
#include "support/EngineTest.h"

namespace {

using puzzle_test::PuzzleTestScene;
using puzzle_test::SceneOptions;
using Veltrasko::EventParam;
using Veltrasko::LEVEL_EVENTS;
using Veltrasko::Stickman;
using Veltrasko::StickmanColor;
using Names = std::vector<std::string>;

constexpr StickmanColor R = StickmanColor::Red;
constexpr StickmanColor G = StickmanColor::Green;
constexpr StickmanColor B = StickmanColor::Blue;
constexpr StickmanColor P = StickmanColor::Purple;
constexpr StickmanColor Y = StickmanColor::Yellow;
constexpr StickmanColor O = StickmanColor::Orange;
constexpr StickmanColor W = StickmanColor::White;

// Where a stickman last stood after a frame's tweens, up to the frame it was destroyed in.
class PositionProbe : public engine::Component {
public:
    engine::Handle<Stickman> target;
    glm::vec3 last{0.0f};
    void OnAfterUpdate() override {
        if (target) last = target->GetTransform().Position();
    }
};

SceneOptions PathOfSlots(int slots) {
    SceneOptions options;
    options.splinePoints = {{0, 0, 0}, {0, 0, static_cast<float>(slots)}};
    return options;
}

class LevelControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Build({});
    }
    void TearDown() override {
        scene.reset();
        EngineTest::TearDown();
    }
    // A new engine and scene for the next case of a table.
    void Fresh(SceneOptions options = {}) {
        TearDown();
        EngineTest::SetUp();
        Build(std::move(options));
    }
    void Build(SceneOptions options) {
        scene = std::make_unique<PuzzleTestScene>(*engine, std::move(options));
        scene->recorder->Listen({LEVEL_EVENTS::CREATE_STICKMEN, LEVEL_EVENTS::UPDATE_TARGET_UI,
                                 LEVEL_EVENTS::PLAY_POOL_ANIM, LEVEL_EVENTS::CHECK_ALL_TARGET_COMPLETED,
                                 LEVEL_EVENTS::CHECK_MOVE_COUNT, LEVEL_EVENTS::CHECK_TUTORIAL,
                                 LEVEL_EVENTS::PLAY_TUTORIAL});
    }
    Veltrasko::LevelController& Level() { return *scene->level; }
    int Published(std::string_view name) const { return scene->recorder->Count(name); }
    // The recorded names that are among `names`, in order.
    Names Sequence(std::initializer_list<std::string_view> names) const {
        Names result;
        for (const auto& record : scene->recorder->records) {
            if (std::find(names.begin(), names.end(), record.name) != names.end()) result.push_back(record.name);
        }
        return result;
    }
    Veltrasko::TutorialManager& Tutorial(bool first, bool second) {
        auto& manager = engine::SceneObject::Create("TutorialManager")->AddComponent<Veltrasko::TutorialManager>();
        manager.firstStickmanPlaceCompleted = first;
        manager.secondStickmanPlaceCompleted = second;
        return manager;
    }
    std::vector<int> IndicesWithCollider() const {
        std::vector<int> result;
        for (int i = 0; i < static_cast<int>(Level().Stickmen().size()); ++i) {
            if (scene->At(i)->IsColliderEnabled()) result.push_back(i);
        }
        return result;
    }
    const Veltrasko::LevelController& Level() const { return *scene->level; }

    // The queue at rest: stickman i on slot i and recorded there, visible and in reach; those
    // beyond the slots hidden and out of reach at the last slot.
    void ExpectPlaced(bool collidersOn = true) {
        const int slots = Level().SlotCount();
        for (int i = 0; i < static_cast<int>(Level().Stickmen().size()); ++i) {
            SCOPED_TRACE("stickman " + std::to_string(i));
            Stickman* stickman = scene->At(i);
            ASSERT_NE(stickman, nullptr);
            EXPECT_FALSE(stickman->IsMoving());
            const int slot = std::min(i, slots - 1);
            EXPECT_LT(glm::distance(stickman->GetTransform().Position(), scene->Slot(slot)->GetTransform().Position()),
                      1e-3f);
            EXPECT_EQ(stickman->GetPathPoint(), scene->Slot(slot));
            const bool visible = i < slots;
            if (visible) {
                // Closing a gap can leave the last slot's record empty under the one standing there.
                Stickman* recorded = scene->Slot(i)->GetStickman();
                const bool emptyLastSlot = i == slots - 1 && recorded == nullptr;
                EXPECT_TRUE(recorded == stickman || emptyLastSlot);
            }
            EXPECT_EQ(stickman->GetMeshRenderers().front()->IsEnabled(), visible);
            EXPECT_EQ(stickman->IsColliderEnabled(), visible && collidersOn);
        }
    }

    std::unique_ptr<PuzzleTestScene> scene;
};

// ---- Creating and placing ----------------------------------------------------------

TEST_F(LevelControllerTest, CreateStickmenBuildsTheQueueAtTheContainerAndMarksTargets) {
    scene->levelInfo = PuzzleTestScene::MakeLevel({R, B, R, G}, {R});
    Level().CreateStickmen(scene->levelInfo, 0, *PuzzleTestScene::GroupsOf({R}));
    EXPECT_EQ(scene->QueueColorNames(), (Names{"Red", "Blue", "Red", "Green"}));
    EXPECT_EQ(Published(LEVEL_EVENTS::CREATE_STICKMEN), 1);
    const std::vector<bool> targets = {true, false, true, false};
    for (int i = 0; i < 4; ++i) {
        Stickman* stickman = scene->At(i);
        EXPECT_EQ(stickman->IsTargetObj(), targets[i]) << i;
        EXPECT_EQ(stickman->accessory.front()->ActiveSelf(), targets[i]) << i;
        EXPECT_EQ(stickman->GetTransform().Parent(), scene->stickmenContainer);
        EXPECT_EQ(stickman->GetPathPoint(), scene->Slot(9));
        EXPECT_EQ(stickman->GetSceneObject().layer, PuzzleTestScene::kQueueLayer);
    }
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "stickman color : Blue"));
}

TEST_F(LevelControllerTest, QueueLayerIsLeftAloneWhenNoLayerHasItsName) {
    SceneOptions options;
    options.defineLayers = false;
    Fresh(options);
    scene->BuildQueue({R, G});
    EXPECT_EQ(scene->At(0)->GetSceneObject().layer, 0);
}

TEST_F(LevelControllerTest, MissingSubLevelIsAnErrorAndCreatesNothing) {
    scene->levelInfo = PuzzleTestScene::MakeLevel({R, G});
    Level().CreateStickmen(scene->levelInfo, 3, Veltrasko::TargetGroups());
    EXPECT_TRUE(Level().Stickmen().empty());
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "no sub-level 3"));
}

TEST_F(LevelControllerTest, FirstPlacementPutsEveryStickmanOnItsSlotThenChecksTheTutorial) {
    scene->BuildQueue({R, G, B, Y});
    EXPECT_TRUE(Level().AnyObjectIsMoving());
    EXPECT_EQ(Published(LEVEL_EVENTS::CHECK_TUTORIAL), 1);
    ASSERT_TRUE(scene->RunUntilAtRest());
    ExpectPlaced();
    EXPECT_EQ(Published(LEVEL_EVENTS::CHECK_ALL_TARGET_COMPLETED), 1);
    EXPECT_EQ(Published(LEVEL_EVENTS::CHECK_MOVE_COUNT), 0);
}

TEST_F(LevelControllerTest, StickmenBeyondTheSlotsWaitHiddenAndWalkInAfterARemoval) {
    struct Case {
        const char* name;
        std::vector<StickmanColor> queue;
        Names after;
    };
    // Five slots; a Green dropped between 1 and 2 removes three Greens.
    const std::vector<Case> cases = {
        {"both hidden ones walk in", {R, G, G, B, Y, P, W}, {"Red", "Blue", "Yellow", "Purple", "White"}},
        {"one stays hidden", {R, G, G, B, Y, P, W, O}, {"Red", "Blue", "Yellow", "Purple", "White", "Orange"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(PathOfSlots(5));
        ASSERT_EQ(Level().SlotCount(), 5);
        scene->BuildQueueAtRest(c.queue);
        ExpectPlaced();
        scene->DropNew(G, {1, 2});
        ASSERT_TRUE(scene->RunUntilAtRest());
        EXPECT_EQ(scene->QueueColorNames(), c.after);
        ExpectPlaced();
        EXPECT_GE(scene->At(3)->GetAnimationController()->TriggerCount("running"), 1) << "walked in from the last slot";
    }
}

// ---- Insertion, matching and removal -------------------------------------------------

TEST_F(LevelControllerTest, DropsInsertRemoveRunsAndChain) {
    struct Case {
        const char* name;
        std::vector<StickmanColor> queue;
        StickmanColor dropped;
        std::vector<int> neighbours;
        Names expected;
        int removals;
        bool inserted;
        Names logs;
        bool chains;
    };
    const std::vector<Case> cases = {
        {"run in the middle", {R, B, B, G}, B, {0, 1}, {"Red", "Green"}, 1, true, {"head index : 1 Green"}, false},
        {"run next to a Green pair",
         {R, B, B, G, G, B},
         B,
         {2, 3},
         {"Red", "Green", "Green", "Blue"},
         1,
         true,
         {"head index : 1 Green"},
         false},
        {"only two in a row",
         {G, B, B, R, G, G},
         R,
         {3, 4},
         {"Green", "Blue", "Blue", "Red", "Red", "Green", "Green"},
         0,
         true,
         {},
         false},
        {"chain",
         {G, B, B, Y, Y, B, G},
         Y,
         {3, 4},
         {"Green", "Green"},
         2,
         true,
         {"head index : 3 Blue", "color -1: Blue", "head index : 1 Green", "color -1: Green"},
         true},
        {"run at the tail", {G, G, B, B}, B, {3}, {"Green", "Green"}, 1, true, {"head index : 0 Green"}, false},
        {"beside the head", {R, G, B}, Y, {0}, {"Yellow", "Red", "Green", "Blue"}, 0, true, {}, false},
        {"beside the tail", {R, G, B}, Y, {2}, {"Red", "Green", "Blue", "Yellow"}, 0, true, {}, false},
        {"beside a middle one only", {R, G, B}, Y, {1}, {"Red", "Green", "Blue"}, 0, false, {}, false},
        {"between two that are apart",
         {R, G, B, Y},
         P,
         {0, 2},
         {"Red", "Green", "Purple", "Blue", "Yellow"},
         0,
         true,
         {},
         false},
        {"neighbours listed tail first", {R, G, B}, Y, {2, 1}, {"Red", "Green", "Yellow", "Blue"}, 0, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        scene->BuildQueueAtRest(c.queue);
        scene->recorder->Clear();
        Stickman* dropped = scene->DropNew(c.dropped, c.neighbours);
        Veltrasko::SpawnPoint* spawn = dropped->GetSpawnPoint();
        ASSERT_TRUE(scene->RunUntilAtRest());
        Frames(5);
        EXPECT_EQ(scene->QueueColorNames(), c.expected);
        ExpectPlaced();
        EXPECT_EQ(scene->sounds->Count("destroy_stickman"), c.removals);
        EXPECT_EQ(scene->sounds->Count("insert"), c.inserted ? 1 : 0);
        EXPECT_EQ(spawn->IsAvailable(), c.inserted);
        EXPECT_EQ(Published(LEVEL_EVENTS::CHECK_MOVE_COUNT), 1);
        for (const std::string& line : c.logs) EXPECT_TRUE(Logged(engine::LogLevel::Info, line)) << line;
        if (!c.chains) {
            EXPECT_FALSE(Logged(engine::LogLevel::Info, "color -1: "));
        }
        if (c.inserted && c.removals == 0) {
            EXPECT_EQ(dropped->GetSceneObject().layer, PuzzleTestScene::kQueueLayer);
        }
    }
}

TEST_F(LevelControllerTest, TheGapClosesWithTheStickmenBehindItWalkingForwardAndThoseBeforeItStill) {
    scene->BuildQueueAtRest({R, B, B, G});
    Stickman* red = scene->At(0);
    Stickman* green = scene->At(3);
    const glm::vec3 redHome = red->GetTransform().Position();
    auto& redProbe = engine::SceneObject::Create("RedProbe")->AddComponent<PositionProbe>();
    redProbe.target = red;
    scene->DropNew(B, {0, 1});
    // Red stays; Green walks over the three freed slots, from the dropped Blue's slot 4 to slot 1.
    float farthestRedMove = 0.0f;
    for (int frame = 0; frame < 240; ++frame) {
        Frame();
        farthestRedMove = std::max(farthestRedMove, glm::distance(redProbe.last, redHome));
    }
    ASSERT_TRUE(scene->RunUntilAtRest());
    EXPECT_EQ(scene->QueueColorNames(), (Names{"Red", "Green"}));
    EXPECT_EQ(red->GetPathPoint(), scene->Slot(0));
    EXPECT_LT(farthestRedMove, 1e-4f) << "the head before the gap never moves";
    EXPECT_EQ(green->GetPathPoint(), scene->Slot(1));
    EXPECT_LT(glm::distance(green->GetTransform().Position(), scene->Slot(1)->GetTransform().Position()), 1e-4f);
    ExpectPlaced();
}

// A log that keeps only warnings gets none of the per-stickman lines, and the queue still plays.
TEST_F(LevelControllerTest, PerStickmanLinesAreLeftOutWhenTheLogWantsOnlyWarnings) {
    Log().SetLowestLevel(engine::LogLevel::Warning);
    Log().Clear();  // the path's line, from before
    scene->BuildQueueAtRest({R, B, B, G});
    scene->DropNew(B, {0, 1});
    ASSERT_TRUE(scene->RunUntilAtRest());
    EXPECT_EQ(scene->QueueColorNames(), (Names{"Red", "Green"}));
    ExpectPlaced();
    EXPECT_EQ(Log().Count(engine::LogLevel::Info), 0u);
    Log().SetLowestLevel(engine::LogLevel::Info);
    Level().SortPathPointsStickman();
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "path count : 0"));
}

// The queue finds a stickman's slot through an index of its own slots; a slot that is not one of
// them (here one put where the queue's slot 3 stands) is no place to walk from, so the stickman on
// it stays where it is rather than over the slots freed in front of slot 3.
TEST_F(LevelControllerTest, AStickmanOnASlotThatIsNotTheQueuesWalksNowhere) {
    scene->BuildQueueAtRest({R, B, B, G, Y});
    Level().SortPathPointsStickman();  // looks every slot up once
    ASSERT_TRUE(scene->RunUntilAtRest());
    Veltrasko::PathPoint* own = scene->Slot(3);
    engine::SceneObject* object = engine::SceneObject::Create("Stranger slot", scene->pathPointContainer);
    object->GetTransform().SetPosition(own->GetTransform().Position());
    auto& stranger = object->AddComponent<Veltrasko::PathPoint>();
    Stickman* green = scene->At(3);
    green->SetPathPoint(&stranger);

    Level().RemoveStickmen(1, 2);
    ASSERT_TRUE(scene->RunUntilAtRest());
    Frames(5);
    EXPECT_EQ(scene->QueueColorNames(), (Names{"Red", "Green", "Yellow"}));
    EXPECT_LT(glm::distance(green->GetTransform().Position(), own->GetTransform().Position()), 1e-3f);
    EXPECT_EQ(green->GetPathPoint(), &stranger);
    // Slot 3 still records the Green, so the Yellow behind it has nowhere to go either.
    EXPECT_LT(glm::distance(scene->At(2)->GetTransform().Position(), scene->Slot(4)->GetTransform().Position()), 1e-3f);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "path count : 0"));
}

TEST_F(LevelControllerTest, RemovingTheLastStickmenLeavesAnEmptyQueueAndStillChecksEverything) {
    scene->BuildQueueAtRest({B, B});
    scene->recorder->Clear();
    scene->DropNew(B, {1});
    ASSERT_TRUE(scene->RunUntilAtRest());
    Frames(5);
    EXPECT_TRUE(Level().Stickmen().empty());
    EXPECT_EQ(Level().HeadStickmanIndex(), 0);
    EXPECT_FALSE(Logged(engine::LogLevel::Info, "head index : "));
    EXPECT_EQ(Published(LEVEL_EVENTS::CHECK_MOVE_COUNT), 1);
    EXPECT_GE(Published(LEVEL_EVENTS::CHECK_ALL_TARGET_COMPLETED), 1);
}

TEST_F(LevelControllerTest, FirstOrLastIsTheHeadTheTailOrAStrangerOfAnEmptyQueue) {
    scene->BuildQueueAtRest({R, G, B});
    Stickman* stranger = scene->SpawnWaiting(Y);
    EXPECT_TRUE(Level().StickmanFirstOrLastObject(scene->At(0)));
    EXPECT_FALSE(Level().StickmanFirstOrLastObject(scene->At(1)));
    EXPECT_TRUE(Level().StickmanFirstOrLastObject(scene->At(2)));
    EXPECT_FALSE(Level().StickmanFirstOrLastObject(stranger));
    // A new sub-level of no stickmen empties the queue.
    Level().CreateStickmen(PuzzleTestScene::MakeLevel({}), 0, Veltrasko::TargetGroups());
    ASSERT_TRUE(Level().Stickmen().empty());
    EXPECT_TRUE(Level().StickmanFirstOrLastObject(stranger));
}

// ---- Targets leaving the head ------------------------------------------------------

TEST_F(LevelControllerTest, TargetHeadsLeaveOneAfterAnotherBeforeAnyDrop) {
    struct Case {
        const char* name;
        std::vector<StickmanColor> queue;
        std::vector<StickmanColor> targets;
        Names events;
        Names left;
    };
    const std::string update(LEVEL_EVENTS::UPDATE_TARGET_UI);
    const std::string pool(LEVEL_EVENTS::PLAY_POOL_ANIM);
    const std::vector<Case> cases = {
        {"Red then Blue", {R, B, G, G}, {R, B}, {update, pool, update}, {"Green", "Green"}},
        {"Blue then Red", {B, R, G, G}, {R, B}, {update, update, pool}, {"Green", "Green"}},
        {"a Green target with a Red behind it", {G, R, B}, {G}, {update}, {"Red", "Blue"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Where each Red lands, seen when its splash is asked for.
        std::vector<glm::vec3> landings;
        const engine::Connection splashes =
            Veltrasko::OnPlayPoolAnim(nullptr, [&landings](Veltrasko::Stickman* lander) {
                ASSERT_TRUE(lander);
                EXPECT_EQ(lander->GetColor(), R);
                landings.push_back(lander->GetTransform().Position());
            });
        scene->BuildQueueAtRest(c.queue, c.targets);
        EXPECT_EQ(Sequence({LEVEL_EVENTS::UPDATE_TARGET_UI, LEVEL_EVENTS::PLAY_POOL_ANIM}), c.events);
        std::vector<StickmanColor> counted;
        for (const auto* record : scene->recorder->Of(LEVEL_EVENTS::UPDATE_TARGET_UI)) {
            counted.push_back(record->Color());
        }
        const std::vector<StickmanColor> expectedCounted(c.queue.begin(), c.queue.begin() + counted.size());
        EXPECT_EQ(counted, expectedCounted);
        EXPECT_EQ(scene->QueueColorNames(), c.left);
        ExpectPlaced();
        // 2.4 units beyond the head end of the path.
        for (const glm::vec3& landing : landings) EXPECT_LT(glm::distance(landing, glm::vec3(0, 0, -2.4f)), 1e-3f);
        EXPECT_GE(Published(LEVEL_EVENTS::CHECK_ALL_TARGET_COMPLETED), 1);
        EXPECT_EQ(scene->sounds->Count("destroy_stickman"), 0);
    }
}

// The jumping head is out of the queue from its jump on: a drop during the jump is placed and
// kept, the jumper lands where it jumped to, is counted once, and only a Red jumper splashes.
TEST_F(LevelControllerTest, DropDuringAHeadJumpNeverTakesTheJumpersPlace) {
    struct Case {
        const char* name;
        std::vector<StickmanColor> queue;
        StickmanColor target;
        StickmanColor dropped;
        bool besideJumper;
        Names left;
        int splashes;
    };
    const std::vector<Case> cases = {
        {"dropped beside the next head", {R, G, B}, R, Y, false, {"Yellow", "Green", "Blue"}, 1},
        {"dropped beside the jumper", {R, G, B}, R, Y, true, {"Green", "Blue"}, 1},
        {"Red dropped in front of a Green jumper", {G, B, Y}, G, R, false, {"Red", "Blue", "Yellow"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        scene->BuildQueue(c.queue, {c.target});
        Stickman* jumper = scene->At(0);
        engine::Handle<Stickman> jumperHandle(jumper);
        for (int frame = 0; frame < 120 && Published(LEVEL_EVENTS::UPDATE_TARGET_UI) == 0; ++frame) Frame();
        ASSERT_EQ(Published(LEVEL_EVENTS::UPDATE_TARGET_UI), 1);
        EXPECT_FALSE(jumper->IsColliderEnabled());
        EXPECT_TRUE(jumper->GetAnimationController()->GetBool("jumping"));
        Frames(10);
        Stickman* dropped = scene->SpawnWaiting(c.dropped);
        scene->Drop(dropped, {c.besideJumper ? jumper : scene->At(0)});
        engine::Handle<Stickman> droppedHandle(dropped);
        auto& probe = engine::SceneObject::Create("Probe")->AddComponent<PositionProbe>();
        probe.target = jumper;
        for (int frame = 0; frame < 120 && jumperHandle; ++frame) Frame();
        EXPECT_FALSE(jumperHandle) << "the jumper is destroyed when it lands";
        EXPECT_LT(glm::distance(probe.last, glm::vec3(0, 0, -2.4f)), 1e-3f) << "nothing re-placed the jumper";
        ASSERT_TRUE(scene->RunUntilAtRest());
        Frames(15);
        EXPECT_TRUE(droppedHandle);
        EXPECT_EQ(scene->QueueColorNames(), c.left);
        ExpectPlaced();
        EXPECT_EQ(Published(LEVEL_EVENTS::UPDATE_TARGET_UI), 1);
        EXPECT_EQ(Published(LEVEL_EVENTS::PLAY_POOL_ANIM), c.splashes);
    }
}

// ---- Deciding the sub-level -----------------------------------------------------------

// Two targets reach the head one after the other as consequences of one drop: the move check
// waits for both, so the last drop's own consequences are judged before the moves are.
TEST_F(LevelControllerTest, MoveCheckWaitsForEveryPendingHeadCheckAndJump) {
    scene->BuildQueueAtRest({G, G, R, B, Y}, {R, B});
    scene->recorder->Clear();
    scene->DropNew(G, {0});
    ASSERT_TRUE(scene->RunUntilAtRest());
    Frames(10);
    EXPECT_EQ(scene->QueueColorNames(), Names{"Yellow"});
    const Names sequence = Sequence(
        {LEVEL_EVENTS::UPDATE_TARGET_UI, LEVEL_EVENTS::CHECK_ALL_TARGET_COMPLETED, LEVEL_EVENTS::CHECK_MOVE_COUNT});
    ASSERT_EQ(Published(LEVEL_EVENTS::CHECK_MOVE_COUNT), 1);
    ASSERT_EQ(Published(LEVEL_EVENTS::UPDATE_TARGET_UI), 2);
    EXPECT_EQ(sequence.back(), std::string(LEVEL_EVENTS::CHECK_MOVE_COUNT)) << testing::PrintToString(sequence);
}

TEST_F(LevelControllerTest, DeveloperKeysReplaceTheQueueAndAskForTheTargets) {
    scene->BuildQueueAtRest({R, G, B});
    scene->recorder->Clear();
    scene->At(1)->GetTransform().SetPosition({3, 0, 3});
    engine::Input::SetDeveloperKeys(true);  // a development run
    const auto tap = [this](engine::Key key) {
        engine::Input::SetKeyState(key, true);
        Frame();
        engine::Input::SetKeyState(key, false);
        Frame();
    };
    tap(engine::Key::L);
    EXPECT_EQ(Published(LEVEL_EVENTS::CHECK_ALL_TARGET_COMPLETED), 1);
    tap(engine::Key::T);
    ASSERT_TRUE(scene->RunUntilAtRest());
    ExpectPlaced();
}

// ---- Refused drops --------------------------------------------------------------------

TEST_F(LevelControllerTest, RefusedDropGoesBackToItsSpawnPointAndCanBeUsedLater) {
    struct Case {
        const char* name;
        bool besideAnotherWaitingOne;
    };
    for (const Case& c :
         {Case{"neighbour waits at another spawn point", true}, Case{"single middle neighbour", false}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        scene->BuildQueueAtRest({R, G, B});
        scene->recorder->Clear();
        Stickman* other = scene->SpawnWaiting(Y);
        Stickman* dropped = scene->SpawnWaiting(P);
        Veltrasko::SpawnPoint* spawn = dropped->GetSpawnPoint();
        // The input held it, let it go beside the queue on the queue's layer.
        dropped->Selected();
        dropped->GetTransform().SetPosition({1, 0, 1});
        dropped->GetSceneObject().layer = PuzzleTestScene::kQueueLayer;
        dropped->LeaveStickman();
        scene->At(1)->GetTransform().SetPosition({2, 0, 1});
        if (c.besideAnotherWaitingOne) {
            scene->Drop(dropped, {scene->At(0), other});
        } else {
            scene->Drop(dropped, {scene->At(1)});
        }
        ASSERT_TRUE(scene->RunUntilAtRest());
        Frames(15);
        EXPECT_EQ(scene->QueueColorNames(), (Names{"Red", "Green", "Blue"}));
        ExpectPlaced();  // the queue was still re-placed
        EXPECT_LT(glm::distance(dropped->GetTransform().Position(), spawn->GetTransform().Position()), 1e-4f);
        EXPECT_EQ(dropped->GetSceneObject().layer, PuzzleTestScene::kStickmanLayer);
        EXPECT_TRUE(dropped->IsColliderEnabled());
        EXPECT_FALSE(spawn->IsAvailable()) << "it still waits there";
        EXPECT_EQ(scene->sounds->Count("insert"), 0);
        EXPECT_EQ(Published(LEVEL_EVENTS::CHECK_MOVE_COUNT), 1);

        scene->Drop(dropped, {scene->At(2)});
        ASSERT_TRUE(scene->RunUntilAtRest());
        EXPECT_EQ(scene->QueueColorNames(), (Names{"Red", "Green", "Blue", "Purple"}));
        EXPECT_TRUE(spawn->IsAvailable());
    }
}

// ---- Match routine after the queue shifted -------------------------------------------------

TEST_F(LevelControllerTest, MatchLooksForTheInsertedStickmanWhereItStandsAfterTheWait) {
    struct Case {
        const char* name;
        std::vector<StickmanColor> queue;
        StickmanColor first;
        std::vector<int> firstNeighbours;
        StickmanColor second;
        std::vector<int> secondNeighbours;
        int framesBetween;
        Names left;
        int removals;
    };
    const std::vector<Case> cases = {
        // The Yellow in front shifts the Greens by one before the Green's match runs.
        {"a drop in front shifts the run", {R, G, G, B}, G, {0, 1}, Y, {0}, 5, {"Yellow", "Red", "Blue"}, 1},
        // Both Greens go to the tail; the first match removes both, the second finds its stickman gone.
        {"the second run member is gone", {R, B, G, G}, G, {3}, G, {4}, 0, {"Red", "Blue"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        scene->BuildQueueAtRest(c.queue);
        scene->recorder->Clear();
        scene->DropNew(c.first, c.firstNeighbours);
        Frames(c.framesBetween);
        scene->DropNew(c.second, c.secondNeighbours);
        ASSERT_TRUE(scene->RunUntilAtRest());
        Frames(5);
        EXPECT_EQ(scene->QueueColorNames(), c.left);
        ExpectPlaced();
        EXPECT_EQ(scene->sounds->Count("destroy_stickman"), c.removals);
        EXPECT_EQ(Published(LEVEL_EVENTS::CHECK_MOVE_COUNT), 2);
    }
}

TEST_F(LevelControllerTest, MatchOfADestroyedStickmanEndsWithTheMoveCheck) {
    scene->BuildQueueAtRest({R, G, G, B});
    scene->recorder->Clear();
    Stickman* dropped = scene->DropNew(G, {0, 1});
    Frames(3);
    engine::Destroy(&dropped->GetSceneObject());
    ASSERT_TRUE(scene->RunUntilAtRest());
    Frames(5);
    EXPECT_EQ(scene->sounds->Count("destroy_stickman"), 0);
    EXPECT_EQ(scene->QueueColorNames(), (Names{"Red", "Green", "Green", "Blue"}));
    EXPECT_EQ(Published(LEVEL_EVENTS::CHECK_MOVE_COUNT), 1);
}

// ---- Listener order ------------------------------------------------------------------------

TEST_F(LevelControllerTest, QueueFreesTheSpawnSlotBeforeLaterInsertListenersLook) {
    scene->BuildQueueAtRest({R, G, B});
    std::vector<bool> seenAvailable;
    const engine::Connection later = Veltrasko::OnInsertStickman(
        nullptr, [&seenAvailable](Veltrasko::Stickman* dropped, const std::vector<Veltrasko::Stickman*>&) {
            seenAvailable.push_back(dropped->GetSpawnPoint()->IsAvailable());
        });
    // Enabled again after the other listener: it still comes first.
    Level().SetEnabled(false);
    Level().SetEnabled(true);
    scene->DropNew(Y, {2});
    EXPECT_EQ(seenAvailable, std::vector<bool>{true});
}

// ---- Tutorial gate ---------------------------------------------------------------------------

TEST_F(LevelControllerTest, TutorialGateNarrowsTheDropPlacesToThreeStickmen) {
    enum class Layout { Plain, Marked, WithListener };
    struct Case {
        const char* name;
        std::vector<StickmanColor> queue;
        bool first;
        bool second;
        Layout layout;
        std::vector<int> reachable;
        const char* step;  // "" for no hand
        int pointedAt;
    };
    const std::vector<Case> cases = {
        {"first Blue at 4",
         {R, G, Y, G, B, R, G, Y},
         false,
         false,
         Layout::Marked,
         {4, 5, 6},
         "firstStickmanPlaceCompleted",
         5},
        {"found through the layout's listener",
         {R, B, G, Y},
         false,
         false,
         Layout::WithListener,
         {1, 2, 3},
         "firstStickmanPlaceCompleted",
         2},
        {"second step without a Yellow",
         {R, G, B, G, B},
         true,
         false,
         Layout::Marked,
         {0, 1, 2},
         "secondStickmanPlaceCompleted",
         1},
        {"window clamped to the last one",
         {R, G, Y, B},
         false,
         false,
         Layout::Marked,
         {3},
         "firstStickmanPlaceCompleted",
         3},
        {"window of two", {R, G, B, Y}, false, false, Layout::Marked, {2, 3}, "firstStickmanPlaceCompleted", 3},
        {"both steps done", {R, G, B}, true, true, Layout::Marked, {0, 1, 2}, "", -1},
        {"not the tutorial layout", {R, G, B, G, B}, false, false, Layout::Plain, {0, 1, 2, 3, 4}, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Tutorial(c.first, c.second);
        Level().tutorialLayout = c.layout == Layout::Marked;
        if (c.layout == Layout::WithListener) scene->layout->AddComponent<Veltrasko::TutorialListener>();
        scene->BuildQueueAtRest(c.queue);
        Frames(3);
        EXPECT_EQ(IndicesWithCollider(), c.reachable);
        const auto hands = scene->recorder->Of(LEVEL_EVENTS::PLAY_TUTORIAL);
        if (std::string(c.step).empty()) {
            EXPECT_TRUE(hands.empty());
        } else {
            ASSERT_EQ(hands.size(), 1u);
            EXPECT_EQ(hands[0]->param.paramStr.value_or(""), c.step);
            EXPECT_EQ(hands[0]->Stickman(), scene->At(c.pointedAt));
        }
    }
}

TEST_F(LevelControllerTest, TutorialGateReadsTheFlagsAgainAfterTheWait) {
    struct Case {
        const char* name;
        bool firstLater;
        bool secondLater;
        const char* step;
    };
    const std::vector<Case> cases = {
        {"both set while the queue walked", true, true, ""},
        {"first set while the queue walked", true, false, "secondStickmanPlaceCompleted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Veltrasko::TutorialManager& tutorial = Tutorial(false, false);
        Level().tutorialLayout = true;
        scene->BuildQueue({R, Y, G, B, R});
        Frames(5);
        tutorial.firstStickmanPlaceCompleted = c.firstLater;
        tutorial.secondStickmanPlaceCompleted = c.secondLater;
        ASSERT_TRUE(scene->RunUntilAtRest());
        Frames(3);
        const auto hands = scene->recorder->Of(LEVEL_EVENTS::PLAY_TUTORIAL);
        if (std::string(c.step).empty()) {
            EXPECT_TRUE(hands.empty());
            EXPECT_EQ(IndicesWithCollider(), (std::vector<int>{0, 1, 2, 3, 4}));
        } else {
            ASSERT_EQ(hands.size(), 1u);
            EXPECT_EQ(hands[0]->param.paramStr.value_or(""), c.step);
            EXPECT_EQ(IndicesWithCollider(), (std::vector<int>{1, 2, 3}));
        }
    }
}

TEST_F(LevelControllerTest, HiddenStickmenStayOutOfReachWhenTheTutorialIsDone) {
    Fresh(PathOfSlots(5));
    Tutorial(true, true);
    Level().tutorialLayout = true;
    scene->BuildQueueAtRest({R, G, B, Y, P, W, O});
    Frames(3);
    EXPECT_EQ(IndicesWithCollider(), (std::vector<int>{0, 1, 2, 3, 4}));
    ExpectPlaced();
}

TEST_F(LevelControllerTest, TutorialStepIsResumedByTheListenerAfterADrop) {
    Tutorial(false, false);
    auto& listener = scene->layout->AddComponent<Veltrasko::TutorialListener>();
    (void)listener;
    scene->BuildQueueAtRest({R, B, G, Y, G});
    ASSERT_EQ(IndicesWithCollider(), (std::vector<int>{1, 2, 3}));
    scene->DropNew(B, {1, 2});
    ASSERT_TRUE(scene->RunUntilAtRest());
    Frames(3);
    // R, B, B, G, Y, G: the second step points at the Yellow's window.
    const auto hands = scene->recorder->Of(LEVEL_EVENTS::PLAY_TUTORIAL);
    ASSERT_EQ(hands.size(), 2u);
    EXPECT_EQ(hands[1]->param.paramStr.value_or(""), "secondStickmanPlaceCompleted");
    EXPECT_EQ(IndicesWithCollider(), (std::vector<int>{4, 5}));
}

// ---- Tear-down ------------------------------------------------------------------------------

// The layout goes while routines wait and a head jumps: nothing of the queue runs afterwards.
TEST_F(LevelControllerTest, DestroyedLayoutStopsEverythingThatWaits) {
    struct Case {
        const char* name;
        int framesBeforeDestroy;
    };
    // 75 frames: placed (30), the run removed and the gap closed (30), the Red target in the air.
    for (const Case& c : {Case{"while walking", 5}, Case{"while the head jumps", 75}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        scene->BuildQueueAtRest({G, G, R, B}, {R});
        scene->recorder->Clear();
        scene->DropNew(G, {0});
        Frames(c.framesBeforeDestroy);
        EXPECT_EQ(Level().Leaving().size(), c.framesBeforeDestroy > 60 ? 1u : 0u);
        engine::Destroy(scene->layout);
        Frames(120);
        EXPECT_EQ(Published(LEVEL_EVENTS::CHECK_MOVE_COUNT), 0);
        EXPECT_EQ(Published(LEVEL_EVENTS::PLAY_POOL_ANIM), 0);
    }
}

}  // namespace
