#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "PuzzleTestScene.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/GameConstants.h"
#include "puzzle/ILevelSource.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/LevelSnapshot.h"
#include "puzzle/content/StickmanColor.h"
#include "puzzle/hud/LevelCanvas.h"
#include "puzzle/hud/TargetUIItem.h"
#include "puzzle/queue/SpawnPoint.h"
#include "puzzle/queue/SpawnPointController.h"
#include "puzzle/queue/Stickman.h"
#include "support/EngineTest.h"

namespace {

using puzzle_test::PuzzleTestScene;
using Veltrasko::EventManager;
using Veltrasko::EventParam;
using Veltrasko::LEVEL_EVENTS;
using Veltrasko::LevelInfo;
using Veltrasko::LevelInfoPtr;
using C = Veltrasko::StickmanColor;

// The level progression as the screen sees it.
class FakeLevelSource : public engine::Component, public Veltrasko::ILevelSource {
public:
    LevelInfoPtr info;
    int32_t levelIndex = 0;
    int32_t subLevelIndex = 0;

    LevelInfoPtr CurrentLevelInfo() const override { return info; }
    int32_t LevelIndex() const override { return levelIndex; }
    int32_t SubLevelIndex() const override { return subLevelIndex; }
};

// Two sub-levels with different queues and targets.
LevelInfoPtr TwoSubLevels(int moveCount = 6) {
    // MakeLevel yields the first sub-level and the push below appends the second, so the valid
    // indexes are 0 and 1. Queue lengths (4 and 5) and target colours (Green and Pink) differ, so
    // a mix-up of the two shows in the results.
    auto info = std::make_shared<LevelInfo>(
        PuzzleTestScene::MakeLevel({C::Red, C::Green, C::Blue, C::Green}, {C::Green, C::Green}, moveCount));
    info->name = "two_parts";
    Veltrasko::LevelInfoData second;
    second.stickmanData.stickmanColors = {C::Yellow, C::Pink, C::Blue, C::Pink, C::Yellow};
    second.stickmanData.targetColors = {C::Pink, C::Pink};
    info->levelInfoData.push_back(second);
    return info;
}

// What the layout looked like when an event of the start went out.
struct Snapshot {
    std::string event;
    size_t slots = 0;
    size_t queue = 0;
    bool spawnPointsSet = false;
    size_t waiting = 0;  // spawn points holding a stickman
    size_t counters = 0;
    int32_t moveCount = 0;

    // Compares all members, so a field added here takes part in the checks at once, whereas
    // PrintTo has to be extended by hand.
    bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s, std::ostream* out) {
    *out << "{" << s.event << " slots " << s.slots << " queue " << s.queue << " spawnSet " << s.spawnPointsSet
         << " waiting " << s.waiting << " counters " << s.counters << " moves " << s.moveCount << "}";
}

// A sub-level layout as the game builds it: the shared puzzle scene's path and queue, three spawn
// points, the HUD, and the screen at the layout's root.
class LevelScreenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        puzzle_test::SceneOptions options;
        options.createPath = false;  // the screen builds it
        scene = std::make_unique<PuzzleTestScene>(*engine, options);

        auto* spawnObject = engine::SceneObject::Create("SpawnPoints", &scene->layout->GetTransform());
        spawns = &spawnObject->AddComponent<Veltrasko::SpawnPointController>();
        for (float z : {2.0f, 5.0f, 8.0f}) spawns->spawnPoints.emplace_back(scene->AddSpawnPoint({3.0f, 0.0f, z}));

        auto* hudObject = engine::SceneObject::CreateUI("Hud", &scene->layout->GetTransform());
        hud = &hudObject->AddComponent<Veltrasko::LevelCanvas>();
        hud->moveCountTxt =
            &engine::SceneObject::CreateUI("Moves", &hudObject->GetTransform())->AddComponent<engine::Text>();
        hud->targetItemsContainer = &hudObject->GetTransform();
        hud->targetUIItemTemplate = engine::Template(
            "Counter", [](engine::SceneObject& root) { root.AddComponent<Veltrasko::TargetUIItem>(); }, true);

        screen = &scene->layout->AddComponent<Veltrasko::LevelScreen>();
        screen->levelController = scene->level;
        screen->spawnPointController = spawns;
        screen->levelCanvas = hud;
        screen->textLevel =
            &engine::SceneObject::CreateUI("Title", &hudObject->GetTransform())->AddComponent<engine::Text>();

        source = &engine::SceneObject::Create("LevelManager")->AddComponent<FakeLevelSource>();

        for (std::string_view name : {LEVEL_EVENTS::UPDATE_COIN_TEXT, LEVEL_EVENTS::CREATE_STICKMEN,
                                      LEVEL_EVENTS::SORT_PATH_STICKMEN, LEVEL_EVENTS::CREATE_TARGET_COLOR_GROUP}) {
            const std::string eventName(name);
            snapping.Add(EventManager::Listen(
                name, Veltrasko::Listener(hud, [this, eventName](const EventParam&) { Snap(eventName); }),
                Veltrasko::ListenerOrder::First));
        }
        scene->recorder->Listen({LEVEL_EVENTS::CREATE_TARGET_COLOR_GROUP});
    }

    void Snap(const std::string& event) {
        Snapshot s;
        s.event = event;
        const Veltrasko::LevelSnapshot level = Level();
        s.slots = level.slots.size();
        s.queue = level.queue.size();
        s.spawnPointsSet = spawns->levelInfo != nullptr;
        s.waiting = level.waiting.size();
        s.counters = level.targets.size();
        s.moveCount = level.movesLeft;
        snapshots.push_back(s);
    }

    Veltrasko::LevelSnapshot Level() const { return Veltrasko::LevelSnapshot::Take({scene->level, spawns, hud}); }

    std::vector<std::string> CounterNames() const {
        std::vector<std::string> names;
        for (const auto& target : Level().targets) {
            names.push_back(std::string(Veltrasko::StickmanColorName(target.color)) + " " +
                            std::to_string(target.count));
        }
        return names;
    }

    std::vector<std::string> GroupNames(const Veltrasko::TargetGroups& groups) const {
        std::vector<std::string> names;
        for (const auto& [name, colors] : groups) names.push_back(name + " " + std::to_string(colors.size()));
        return names;
    }

    std::unique_ptr<PuzzleTestScene> scene;
    Veltrasko::SpawnPointController* spawns = nullptr;
    Veltrasko::LevelCanvas* hud = nullptr;
    Veltrasko::LevelScreen* screen = nullptr;
    FakeLevelSource* source = nullptr;
    std::vector<Snapshot> snapshots;
    engine::Connections snapping;
};

TEST_F(LevelScreenTest, OnStartBuildsTheSubLevelInItsFixedOrder) {
    source->info = TwoSubLevels(6);
    source->levelIndex = 4;

    Frame();

    // The path is 10 long: slots 0 to 9. The HUD is filled after the queue and before its placement.
    const std::vector<Snapshot> expected = {
        {"UPDATE_COIN_TEXT", 0, 0, false, 0, 0, 0},
        {"CREATE_STICKMEN", 10, 4, true, 0, 0, 0},
        {"SORT_PATH_STICKMEN", 10, 4, true, 3, 1, 6},
        {"CREATE_TARGET_COLOR_GROUP", 10, 4, true, 3, 1, 6},
    };
    EXPECT_EQ(snapshots, expected);
    EXPECT_EQ(screen->levelIndex, 4);
    EXPECT_EQ(screen->subLevelIndex, 0);
    EXPECT_EQ(screen->levelInfo, source->info);
    EXPECT_EQ(CounterNames(), std::vector<std::string>{"Green 2"});
    ASSERT_EQ(scene->recorder->Count(LEVEL_EVENTS::CREATE_TARGET_COLOR_GROUP), 1);
    EXPECT_EQ(GroupNames(*scene->recorder->records[0].Groups()), std::vector<std::string>{"Green 2"});
    EXPECT_TRUE(scene->RunUntilAtRest());
}

TEST_F(LevelScreenTest, SubLevelOneCountsItsOwnTargetsEverywhere) {
    source->info = TwoSubLevels();
    source->subLevelIndex = 1;

    Frame();

    EXPECT_EQ(screen->subLevelIndex, 1);
    EXPECT_EQ(scene->QueueColors(), (std::vector<C>{C::Yellow, C::Pink, C::Blue, C::Pink, C::Yellow}));
    const Veltrasko::LevelSnapshot level = Level();
    std::vector<bool> targets;
    for (const auto& member : level.queue) targets.push_back(member.target);
    EXPECT_EQ(targets, (std::vector<bool>{false, true, false, true, false})) << "the queue marks sub-level 1's targets";
    EXPECT_EQ(CounterNames(), std::vector<std::string>{"Pink 2"}) << "the HUD counts sub-level 1's targets";
    ASSERT_EQ(scene->recorder->Count(LEVEL_EVENTS::CREATE_TARGET_COLOR_GROUP), 1);
    EXPECT_EQ(GroupNames(*scene->recorder->records[0].Groups()), std::vector<std::string>{"Pink 2"});
    EXPECT_EQ(GroupNames(level.targetGroups), std::vector<std::string>{"Pink 2"});
    EXPECT_EQ(GroupNames(screen->GroupTargetObjects()), std::vector<std::string>{"Pink 2"});
}

// Targets Blue, Red, Blue give two groups, as a repeated colour joins the group it already has.
// Green stands in the queue but is not a target, so it gets no group.
TEST_F(LevelScreenTest, GroupsTargetsByColourInOrderOfFirstAppearance) {
    source->info = std::make_shared<LevelInfo>(
        PuzzleTestScene::MakeLevel({C::Blue, C::Red, C::Blue, C::Green}, {C::Blue, C::Red, C::Blue}));
    Frame();

    const Veltrasko::TargetGroups groups = screen->GroupTargetObjects();

    EXPECT_EQ(GroupNames(groups), (std::vector<std::string>{"Blue 2", "Red 1"}));
    EXPECT_EQ(*groups.Find("Blue"), (std::vector<C>{C::Blue, C::Blue}));
    EXPECT_EQ(CounterNames(), (std::vector<std::string>{"Blue 2", "Red 1"}));
}

TEST_F(LevelScreenTest, AScreenSetSourceWinsOverTheOneFoundInTheScene) {
    auto* chosen = &engine::SceneObject::Create("Chosen")->AddComponent<FakeLevelSource>();
    chosen->info = TwoSubLevels();
    chosen->subLevelIndex = 1;
    // Differs from the other source's 0, so the 9 checked below can only come from this one.
    chosen->levelIndex = 9;
    source->info = TwoSubLevels();
    screen->levelSource = chosen;

    Frame();

    EXPECT_EQ(screen->levelIndex, 9);
    EXPECT_EQ(screen->levelInfo, chosen->info);
    EXPECT_EQ(CounterNames(), std::vector<std::string>{"Pink 2"});
}

// A listener hears an event only by its exact name, so a name published that the catalogue does
// not hold (a literal mistyped at its publisher) is an event nobody can listen for.
TEST_F(LevelScreenTest, EveryNameASubLevelPublishesOnItsWayToTheResultIsInTheEventCatalogue) {
    std::vector<std::string> published;
    scene->events->SetPublicationObserver(
        [&published](std::string_view name, const EventParam&) { published.emplace_back(name); });
    // Blue, Blue at the head: a third Blue there pops them, and the Green target behind leaves.
    source->info =
        std::make_shared<LevelInfo>(PuzzleTestScene::MakeLevel({C::Blue, C::Blue, C::Green, C::Red}, {C::Green}));
    Frame();
    ASSERT_TRUE(scene->RunUntilAtRest());
    scene->DropNew(C::Blue, {0});
    ASSERT_TRUE(scene->RunUntilAtRest());
    Frames(30);
    scene->events->SetPublicationObserver({});

    ASSERT_NE(std::find(published.begin(), published.end(), LEVEL_EVENTS::LEVEL_COMPLETED), published.end())
        << "the sub-level was played to its result";
    for (const std::string& name : published) {
        bool listed = false;
        for (const auto& all : {std::span<const std::string_view>(Veltrasko::GameEvents::All),
                                std::span<const std::string_view>(LEVEL_EVENTS::All),
                                std::span<const std::string_view>(Veltrasko::MENU_EVENTS::All),
                                std::span<const std::string_view>(Veltrasko::MENU_SYSTEM_EVENTS::All)}) {
            listed = listed || std::find(all.begin(), all.end(), name) != all.end();
        }
        EXPECT_TRUE(listed) << name << " is published but not in the event catalogue";
    }
}

// ---- Tear-down -------------------------------------------------------------------------------

// Quitting or retrying destroys the screen while the queue's routines wait for the stickmen to
// stop: two quick drops leave two matches waiting, and neither may look at the queue afterwards.
TEST_F(LevelScreenTest, DestroyingTheScreenMidCascadeStopsEveryQueueRoutine) {
    for (const int framesBeforeDestroy : {0, 5, 40}) {
        SCOPED_TRACE(std::to_string(framesBeforeDestroy) + " frames after the second drop");
        if (framesBeforeDestroy != 0) {  // a fresh engine and screen for every case
            TearDown();
            SetUp();
        }
        source->info = TwoSubLevels();
        Frame();
        ASSERT_TRUE(scene->RunUntilAtRest());
        int moveChecks = 0;
        const engine::Connection counting = Veltrasko::OnCheckMoveCount(source, [&] { ++moveChecks; });

        // Red, Green, Blue, Green: a Blue beside the Blue, then another, makes a run of three.
        scene->DropNew(C::Blue, {1, 2});
        Frame();
        scene->DropNew(C::Blue, {2, 3});
        Frames(framesBeforeDestroy);
        ASSERT_GE(scene->level->PendingCount(), 2) << "both matches are still waiting";
        const int checksBefore = moveChecks;

        engine::Destroy(scene->layout);
        Frames(120);
        EXPECT_EQ(engine->Routines().RunningCount(), 0u);
        EXPECT_EQ(moveChecks, checksBefore) << "no routine of the queue went on";
    }
}

// ---- What cannot be built -----------------------------------------------------------------

struct Unbuildable {
    const char* name;
    bool withSource;
    bool withLevel;
    int32_t subLevelIndex;
    const char* logged;
};

void PrintTo(const Unbuildable& c, std::ostream* out) { *out << c.name; }

// LevelScreenTest is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class LevelScreenUnbuildableTest : public LevelScreenTest, public ::testing::WithParamInterface<Unbuildable> {};

// The definition has two sub-levels, so 2 is the first index past the end and -1 the nearest one
// below the start.
const Unbuildable kUnbuildable[] = {
    {"NoLevelProgression", false, false, 0, "No level progression"},
    {"NoDefinitionSelected", true, false, 0, "has no level definition selected"},
    {"SubLevelPastTheEnd", true, true, 2, "Level \"two_parts\" has no sub-level 2 (it has 2)"},
    {"NegativeSubLevel", true, true, -1, "has no sub-level -1"},
};

TEST_P(LevelScreenUnbuildableTest, LogsAndBuildsNothingPastThePath) {
    const Unbuildable& c = GetParam();
    if (c.withSource) {
        source->info = c.withLevel ? TwoSubLevels() : nullptr;
        source->subLevelIndex = c.subLevelIndex;
    } else {
        source->GetSceneObject().SetActive(false);  // an inactive component is not found
    }

    Frame();

    EXPECT_TRUE(Logged(engine::LogLevel::Error, c.logged));
    ASSERT_FALSE(snapshots.empty());
    EXPECT_EQ(snapshots.size(), 1u) << "only UPDATE_COIN_TEXT goes out";
    EXPECT_EQ(snapshots[0].event, "UPDATE_COIN_TEXT");
    const Veltrasko::LevelSnapshot level = Level();
    EXPECT_TRUE(level.queue.empty());
    EXPECT_TRUE(level.targets.empty());
}

INSTANTIATE_TEST_SUITE_P(LevelScreenUnbuildable, LevelScreenUnbuildableTest, ::testing::ValuesIn(kUnbuildable),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
