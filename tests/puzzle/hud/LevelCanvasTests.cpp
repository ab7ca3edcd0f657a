#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../PuzzleTestScene.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/GameConstants.h"
#include "puzzle/ILevelSource.h"
#include "puzzle/LevelDebug.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/content/LevelInfo.h"
#include "puzzle/content/TargetGroups.h"
#include "puzzle/content/TargetObjectManager.h"
#include "puzzle/hud/LevelCanvas.h"
#include "puzzle/hud/TargetUIItem.h"
#include "puzzle/queue/SpawnPointController.h"
#include "support/EngineTest.h"

namespace {

using puzzle_test::EventRecorder;
using Veltrasko::EventManager;
using Veltrasko::LEVEL_EVENTS;
using Veltrasko::LevelCanvas;
using Veltrasko::StickmanColor;
using Veltrasko::TargetUIItem;

constexpr const char* kCompleted = "LEVEL_COMPLETED";
constexpr const char* kFailed = "LEVEL_FAILED";

// A counter as a layout's template builds it: icon, count text and a hidden check mark.
engine::Template CounterTemplate() {
    return engine::Template(
        "TargetUIItem",
        [](engine::SceneObject& root) {
            auto& item = root.AddComponent<TargetUIItem>();
            item.icon = &engine::SceneObject::CreateUI("Icon", &root.GetTransform())->AddComponent<engine::Image>();
            item.countTxt = &engine::SceneObject::CreateUI("Count", &root.GetTransform())->AddComponent<engine::Text>();
            engine::SceneObject* check = engine::SceneObject::CreateUI("Check", &root.GetTransform());
            item.checkMark = &check->AddComponent<engine::Image>();
            check->SetActive(false);
        },
        true);
}

bool Shown(const engine::Component* widget) { return widget && widget->IsActiveAndEnabled(); }

// The HUD of one layout with its bus and target catalogue; the queue is played by publishing its
// events directly.
class LevelCanvasTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneObject::Create("EventManager")->AddComponent<EventManager>();
        catalogue = &engine::SceneObject::Create("Targets")->AddComponent<Veltrasko::TargetObjectManager>();
        for (StickmanColor color : {StickmanColor::Red, StickmanColor::Green, StickmanColor::Blue}) {
            auto info = std::make_shared<Veltrasko::TargetObjSO>();
            info->targetColor = color;
            info->Icon = "icon_" + std::string(Veltrasko::StickmanColorName(color));
            auto model = std::make_shared<Veltrasko::TargetObjModel>();
            model->info = info;
            catalogue->targetObjModels.push_back(model);
        }
        recorder = &engine::SceneObject::Create("Recorder")->AddComponent<EventRecorder>();
        recorder->Listen({LEVEL_EVENTS::LEVEL_COMPLETED, LEVEL_EVENTS::LEVEL_FAILED});

        screenObject = engine::SceneObject::CreateUI("LevelScreen");
        engine::SceneObject* hud = engine::SceneObject::CreateUI("Hud", &screenObject->GetTransform());
        canvas = &hud->AddComponent<LevelCanvas>();
        engine::SceneObject* moves = engine::SceneObject::CreateUI("Moves", &hud->GetTransform());
        canvas->moveCountTxt = &moves->AddComponent<engine::Text>();
        canvas->targetItemsContainer = &engine::SceneObject::CreateUI("Counters", &hud->GetTransform())->GetTransform();
        canvas->targetUIItemTemplate = CounterTemplate();
    }

    // What the level screen does: groups, counters, then the budget.
    void Build(const std::vector<StickmanColor>& targets, int moveCount) {
        auto info = std::make_shared<Veltrasko::LevelInfo>();
        info->moveCount = moveCount;
        info->levelInfoData.emplace_back();
        info->levelInfoData[0].stickmanData.targetColors = targets;
        Veltrasko::TargetGroups groups;
        for (StickmanColor color : targets) groups.Add(Veltrasko::StickmanColorName(color), color);
        canvas->SetTargetGroup(groups);
        canvas->CreateTargetUIItem();
        canvas->SetVariables(info);
    }

    TargetUIItem* Item(size_t index) const {
        return index < canvas->items.size() ? canvas->items[index].Get() : nullptr;
    }

    Veltrasko::TargetObjectManager* catalogue = nullptr;
    EventRecorder* recorder = nullptr;
    engine::SceneObject* screenObject = nullptr;
    LevelCanvas* canvas = nullptr;
};

// ---- Decision rules, as sequences of what the queue publishes ----------------------------

enum class Step { Drop, RedLeaves, BlueLeaves, GreenLeaves, CheckTargets, CheckMoves };

void Leaves(StickmanColor color) { Veltrasko::PublishUpdateTargetUI(color); }

void Publish(Step step) {
    switch (step) {
        case Step::Drop: Veltrasko::PublishInsertStickman(nullptr, {}); break;
        case Step::RedLeaves: Leaves(StickmanColor::Red); break;
        case Step::BlueLeaves: Leaves(StickmanColor::Blue); break;
        case Step::GreenLeaves: Leaves(StickmanColor::Green); break;
        case Step::CheckTargets: Veltrasko::PublishCheckAllTargetCompleted(); break;
        case Step::CheckMoves: Veltrasko::PublishCheckMoveCount(); break;
    }
}

struct HudCase {
    const char* name;
    std::vector<StickmanColor> targets;
    int budget;
    std::vector<Step> steps;
    std::vector<std::string> results;  // LEVEL_COMPLETED / LEVEL_FAILED published, in order
    const char* movesShown;
};

void PrintTo(const HudCase& c, std::ostream* out) { *out << c.name; }

class LevelCanvasRulesTest : public LevelCanvasTest, public ::testing::WithParamInterface<HudCase> {};

constexpr Step D = Step::Drop;

const HudCase kHudCases[] = {
    {"BudgetUsedWithATargetOpenFails", {StickmanColor::Red}, 5, {D, D, D, D, D, Step::CheckMoves}, {kFailed}, "0"},
    {"MovesLeftDoNotFail", {StickmanColor::Red}, 5, {D, D, D, D, Step::CheckMoves}, {}, "1"},
    {"FifthDropCompletingTheLastCounterFirstDoesNotFail",
     {StickmanColor::Red},
     5,
     {D, D, D, D, D, Step::RedLeaves, Step::CheckMoves},
     {},
     "0"},
    {"FifthDropCompletingTheLastCounterWins",
     {StickmanColor::Red},
     5,
     {D, D, D, D, D, Step::RedLeaves, Step::CheckTargets, Step::CheckMoves},
     {kCompleted},
     "0"},
    {"SixthDropShowsMinusOne", {StickmanColor::Red}, 5, {D, D, D, D, D, D, Step::CheckMoves}, {kFailed}, "-1"},
    {"RepeatedWinChecksPublishOneResult",
     {StickmanColor::Red},
     5,
     {Step::RedLeaves, Step::CheckTargets, Step::CheckTargets, Step::CheckTargets},
     {kCompleted},
     "5"},
    {"RepeatedMoveChecksPublishOneResult",
     {StickmanColor::Red},
     1,
     {D, Step::CheckMoves, Step::CheckMoves, D, Step::CheckMoves},
     {kFailed},
     "-1"},
    {"AWinAfterTheFailurePublishesNothing",
     {StickmanColor::Red},
     1,
     {D, Step::CheckMoves, Step::RedLeaves, Step::CheckTargets},
     {kFailed},
     "0"},
    {"OpenCounterDoesNotWin",
     {StickmanColor::Red, StickmanColor::Red, StickmanColor::Blue},
     5,
     {Step::RedLeaves, Step::RedLeaves, Step::CheckTargets},
     {},
     "5"},
    {"EveryCounterDoneWins",
     {StickmanColor::Red, StickmanColor::Red, StickmanColor::Blue},
     5,
     {Step::RedLeaves, Step::BlueLeaves, Step::RedLeaves, Step::CheckTargets},
     {kCompleted},
     "5"},
    {"AColourWithoutACounterChangesNothing", {StickmanColor::Red}, 5, {Step::GreenLeaves, Step::CheckTargets}, {}, "5"},
    {"NoTargetsWinAtTheFirstCheck", {}, 5, {Step::CheckTargets}, {kCompleted}, "5"},
    {"NoTargetsNeverFail", {}, 1, {D, Step::CheckMoves}, {}, "0"},
};

TEST_P(LevelCanvasRulesTest, PublishesTheResultOfTheSubLevelOnce) {
    const HudCase& c = GetParam();
    Build(c.targets, c.budget);
    Frame();

    for (Step step : c.steps) Publish(step);

    EXPECT_EQ(recorder->Names(), c.results);
    EXPECT_EQ(canvas->moveCountTxt->text, c.movesShown);
    EXPECT_EQ(std::to_string(canvas->moveCount), c.movesShown);
}

INSTANTIATE_TEST_SUITE_P(LevelCanvasRules, LevelCanvasRulesTest, ::testing::ValuesIn(kHudCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A keep-playing continue of a decided sub-level ------------------------------------------

struct ContinueCase {
    const char* name;
    std::vector<StickmanColor> targets;
    std::vector<Step> before;  // up to the first result
    int moves;                 // given by the continue
    std::vector<Step> after;
    std::vector<std::string> results;
    const char* movesShown;
};

void PrintTo(const ContinueCase& c, std::ostream* out) { *out << c.name; }

class LevelCanvasContinueTest : public LevelCanvasTest, public ::testing::WithParamInterface<ContinueCase> {};

const ContinueCase kContinueCases[] = {
    {"FourOfFiveMovesLeaveItPlaying",
     {StickmanColor::Red},
     {D, Step::CheckMoves},
     5,
     {D, D, D, D, Step::CheckMoves},
     {kFailed},
     "1"},
    {"TheFifthMoveLosesAgainOnce",
     {StickmanColor::Red},
     {D, Step::CheckMoves},
     5,
     {D, D, D, D, D, Step::CheckMoves, Step::CheckMoves},
     {kFailed, kFailed},
     "0"},
    {"AWinAfterwardsIsPublished",
     {StickmanColor::Red},
     {D, Step::CheckMoves},
     5,
     {D, Step::RedLeaves, Step::CheckTargets, Step::CheckMoves},
     {kFailed, kCompleted},
     "4"},
    {"TheCountersKeepWhatWasDone",
     {StickmanColor::Red, StickmanColor::Blue},
     {Step::RedLeaves, D, Step::CheckMoves},
     5,
     {Step::BlueLeaves, Step::CheckTargets},
     {kFailed, kCompleted},
     "5"},
    {"NoMoveGivenLosesAgainOnceAtRest", {StickmanColor::Red}, {D, Step::CheckMoves}, 0, {}, {kFailed, kFailed}, "0"},
};

TEST_P(LevelCanvasContinueTest, TheSubLevelPlaysOnWithTheMovesGiven) {
    const ContinueCase& c = GetParam();
    Build(c.targets, 1);
    Frame();
    for (Step step : c.before) Publish(step);
    ASSERT_EQ(recorder->Names(), std::vector<std::string>{kFailed});
    ASSERT_TRUE(canvas->resultPublished);

    canvas->ContinueWithMoves(c.moves);
    EXPECT_FALSE(canvas->resultPublished);
    EXPECT_EQ(canvas->moveCountTxt->text, std::to_string(c.moves));
    for (Step step : c.after) Publish(step);
    Frames(10);  // the HUD's own question when no move is left

    EXPECT_EQ(recorder->Names(), c.results);
    EXPECT_EQ(canvas->moveCountTxt->text, c.movesShown);
}

INSTANTIATE_TEST_SUITE_P(LevelCanvasContinue, LevelCanvasContinueTest, ::testing::ValuesIn(kContinueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A budget used up before any drop ------------------------------------------------------

// No drop can come to ask the loss question (every one is refused), so the HUD asks it itself.
struct NoMoveCase {
    const char* name;
    int budget;
    std::vector<StickmanColor> targets;
    std::vector<Step> before;  // published before the first frame
    std::vector<std::string> results;
};

void PrintTo(const NoMoveCase& c, std::ostream* out) { *out << c.name; }

class LevelCanvasNoMoveTest : public LevelCanvasTest, public ::testing::WithParamInterface<NoMoveCase> {};

const NoMoveCase kNoMoveCases[] = {
    {"NoBudgetWithATargetOpenFails", 0, {StickmanColor::Red}, {}, {kFailed}},
    {"NegativeBudgetFails", -3, {StickmanColor::Red}, {}, {kFailed}},
    {"NoBudgetWithoutTargetsDoesNotFail", 0, {}, {}, {}},
    {"NoBudgetWithTheTargetsDoneDoesNotFail", 0, {StickmanColor::Red}, {Step::RedLeaves}, {}},
    {"NoBudgetAfterAWinPublishesNothingMore",
     0,
     {StickmanColor::Red},
     {Step::RedLeaves, Step::CheckTargets},
     {kCompleted}},
    {"ABudgetLeftWaitsForTheDrops", 1, {StickmanColor::Red}, {}, {}},
};

TEST_P(LevelCanvasNoMoveTest, EndsTheSubLevelOnceWithoutADrop) {
    const NoMoveCase& c = GetParam();
    Build(c.targets, c.budget);
    for (Step step : c.before) Publish(step);

    Frames(10);
    EXPECT_EQ(recorder->Names(), c.results) << "without any question from the queue";

    // A late question changes nothing: one result per sub-level.
    Publish(Step::CheckMoves);
    Frames(10);
    EXPECT_EQ(recorder->Names(), c.results);
}

INSTANTIATE_TEST_SUITE_P(LevelCanvasNoMove, LevelCanvasNoMoveTest, ::testing::ValuesIn(kNoMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelCanvasTest, ADisabledHudDecidesTheSubLevelWithoutMovesWhenItIsEnabledAgain) {
    Build({StickmanColor::Red}, 0);
    canvas->SetEnabled(false);
    Frames(5);
    EXPECT_TRUE(recorder->Names().empty());

    canvas->SetEnabled(true);
    Frames(5);
    canvas->SetEnabled(false);
    canvas->SetEnabled(true);
    Frames(5);

    EXPECT_EQ(recorder->Names(), std::vector<std::string>{kFailed});
}

// The same through a whole layout: the level screen starts the queue, the spawn points and the
// HUD, and the HUD waits for the queue's start before it decides.
class LevelSource : public engine::Component, public Veltrasko::ILevelSource {
public:
    Veltrasko::LevelInfoPtr info;
    Veltrasko::LevelInfoPtr CurrentLevelInfo() const override { return info; }
    int32_t LevelIndex() const override { return 0; }
    int32_t SubLevelIndex() const override { return 0; }
};

class LevelCanvasLayoutTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        puzzle_test::SceneOptions options;
        options.createPath = false;  // the screen builds it
        scene = std::make_unique<puzzle_test::PuzzleTestScene>(*engine, options);
        scene->recorder->Listen({LEVEL_EVENTS::LEVEL_COMPLETED, LEVEL_EVENTS::LEVEL_FAILED});

        auto* spawnObject = engine::SceneObject::Create("SpawnPoints", &scene->layout->GetTransform());
        auto& spawns = spawnObject->AddComponent<Veltrasko::SpawnPointController>();
        for (float z : {2.0f, 5.0f, 8.0f}) spawns.spawnPoints.emplace_back(scene->AddSpawnPoint({3.0f, 0.0f, z}));
        auto* hudObject = engine::SceneObject::CreateUI("Hud", &scene->layout->GetTransform());
        hud = &hudObject->AddComponent<LevelCanvas>();
        hud->targetItemsContainer = &hudObject->GetTransform();
        hud->targetUIItemTemplate = CounterTemplate();

        auto& screen = scene->layout->AddComponent<Veltrasko::LevelScreen>();
        screen.levelController = scene->level;
        screen.spawnPointController = &spawns;
        screen.levelCanvas = hud;
        source = &engine::SceneObject::Create("LevelManager")->AddComponent<LevelSource>();
    }

    // Frames until the HUD published a result; the frame count, or -1.
    int FramesUntilAResult(int limit = 600) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            if (!scene->recorder->records.empty()) return frame;
        }
        return -1;
    }

    std::unique_ptr<puzzle_test::PuzzleTestScene> scene;
    LevelCanvas* hud = nullptr;
    LevelSource* source = nullptr;
};

TEST_F(LevelCanvasLayoutTest, NoBudgetFailsOnceAfterTheQueueHasComeToRest) {
    using C = StickmanColor;
    source->info = std::make_shared<Veltrasko::LevelInfo>(
        puzzle_test::PuzzleTestScene::MakeLevel({C::Blue, C::Red, C::Green, C::Red}, {C::Red}, 0));

    const int frames = FramesUntilAResult();

    EXPECT_EQ(scene->recorder->Names(), std::vector<std::string>{kFailed});
    // The queue walks to its slots for half a second first.
    EXPECT_GE(frames, 30);
    EXPECT_TRUE(!scene->level->AnyObjectIsMoving() && scene->level->PendingCount() == 0);
    Frames(120);
    EXPECT_EQ(scene->recorder->Names(), std::vector<std::string>{kFailed});
}

TEST_F(LevelCanvasLayoutTest, AHudDestroyedWhileItWaitsDecidesNothing) {
    using C = StickmanColor;
    source->info = std::make_shared<Veltrasko::LevelInfo>(
        puzzle_test::PuzzleTestScene::MakeLevel({C::Blue, C::Red, C::Green, C::Red}, {C::Red}, 0));
    Frames(5);
    ASSERT_TRUE(scene->level->AnyObjectIsMoving()) << "the queue still walks to its slots";

    engine::Destroy(&hud->GetSceneObject());
    Frames(120);

    EXPECT_TRUE(scene->recorder->Names().empty());
}

TEST_F(LevelCanvasLayoutTest, NoBudgetStillWinsWhenTheStartSendsEveryTargetOff) {
    using C = StickmanColor;
    // Both targets stand at the head: they leave at the start, without a drop.
    source->info = std::make_shared<Veltrasko::LevelInfo>(
        puzzle_test::PuzzleTestScene::MakeLevel({C::Red, C::Red, C::Green, C::Blue}, {C::Red, C::Red}, 0));

    ASSERT_GE(FramesUntilAResult(), 0);
    Frames(240);

    EXPECT_EQ(scene->recorder->Names(), std::vector<std::string>{kCompleted});
}

// ---- Counters ---------------------------------------------------------------------------

TEST_F(LevelCanvasTest, MakesOneCounterPerTargetColourInOrderOfFirstAppearance) {
    Build({StickmanColor::Red, StickmanColor::Red, StickmanColor::Blue}, 5);

    ASSERT_EQ(canvas->items.size(), 2u);
    struct Expected {
        StickmanColor color;
        const char* icon;
        const char* count;
    } expected[] = {{StickmanColor::Red, "icon_Red", "2"}, {StickmanColor::Blue, "icon_Blue", "1"}};
    for (size_t i = 0; i < 2; ++i) {
        TargetUIItem* item = Item(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetTargetObjModel()->info->targetColor, expected[i].color) << i;
        EXPECT_EQ(item->icon->sprite, expected[i].icon) << i;
        EXPECT_EQ(item->countTxt->text, expected[i].count) << i;
        EXPECT_FALSE(Shown(item->checkMark.Get())) << i;
        EXPECT_EQ(item->GetTransform().Parent(), canvas->targetItemsContainer.Get()) << i;
    }
    EXPECT_EQ(canvas->moveCountTxt->text, "5");
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "targetColor : Red"));
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "targetColor : Blue"));
}

TEST_F(LevelCanvasTest, TwoRedTargetsCompleteTheRedCounterAndAThirdChangesNothing) {
    Build({StickmanColor::Red, StickmanColor::Red, StickmanColor::Blue}, 5);
    Frame();
    TargetUIItem* red = Item(0);
    TargetUIItem* blue = Item(1);

    Publish(Step::RedLeaves);
    EXPECT_EQ(red->countTxt->text, "1");
    EXPECT_FALSE(red->GetIsCompleted());

    Publish(Step::RedLeaves);
    EXPECT_TRUE(red->GetIsCompleted());
    EXPECT_EQ(red->count, 0);
    EXPECT_TRUE(Shown(red->checkMark.Get()));
    EXPECT_FALSE(Shown(red->countTxt.Get()));

    Publish(Step::RedLeaves);
    EXPECT_EQ(red->count, 0);
    EXPECT_EQ(red->countTxt->text, "0");
    EXPECT_TRUE(red->GetIsCompleted());
    EXPECT_EQ(blue->countTxt->text, "1");
    EXPECT_FALSE(blue->GetIsCompleted());
}

TEST_F(LevelCanvasTest, AColourMissingFromTheCatalogueStillGetsACountingCounter) {
    catalogue->targetObjModels.clear();
    Build({StickmanColor::Blue}, 3);
    Frame();

    ASSERT_EQ(canvas->items.size(), 1u);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "No target icon for Blue"));
    EXPECT_EQ(Item(0)->icon->sprite, "");
    Publish(Step::BlueLeaves);
    Publish(Step::CheckTargets);
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{kCompleted});
}

TEST_F(LevelCanvasTest, WithoutATemplateTheCountersStillCount) {
    canvas->targetUIItemTemplate = engine::Template();
    Build({StickmanColor::Red}, 3);
    Frame();

    ASSERT_EQ(canvas->items.size(), 1u);
    Publish(Step::CheckTargets);
    EXPECT_TRUE(recorder->Names().empty()) << "a lost counter must not count as done";
    Publish(Step::RedLeaves);
    Publish(Step::CheckTargets);
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{kCompleted});
}

TEST_F(LevelCanvasTest, ADisabledHudHearsNothing) {
    Build({StickmanColor::Red}, 3);
    Frame();
    canvas->SetEnabled(false);

    Publish(Step::Drop);
    Publish(Step::Drop);
    Publish(Step::Drop);
    Publish(Step::CheckMoves);

    EXPECT_EQ(canvas->moveCount, 3);
    EXPECT_TRUE(recorder->Names().empty());
}

// ---- Developer keys ------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    std::vector<engine::Key> released;  // one key released per frame
    std::vector<Step> before;           // published before the keys
    std::vector<std::string> results;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class LevelCanvasDebugKeysTest : public LevelCanvasTest, public ::testing::WithParamInterface<KeyCase> {};

const KeyCase kKeyCases[] = {
    {"CompleteKey", {engine::Key::C}, {}, {kCompleted}},
    {"FailKey", {engine::Key::F}, {}, {kFailed}},
    {"OtherKeysDoNothing", {engine::Key::T, engine::Key::L}, {}, {}},
    {"SecondKeyAfterAResultDoesNothing", {engine::Key::F, engine::Key::C, engine::Key::F}, {}, {kFailed}},
    {"KeyAfterTheHudsResultDoesNothing", {engine::Key::F}, {Step::RedLeaves, Step::CheckTargets}, {kCompleted}},
};

TEST_P(LevelCanvasDebugKeysTest, GoThroughTheHudsOneResult) {
    const KeyCase& c = GetParam();
    auto& screen = screenObject->AddComponent<Veltrasko::LevelScreen>();
    screen.SetEnabled(false);  // only its references matter here
    screen.levelCanvas = canvas;
    engine::SceneObject* debugObject = engine::SceneObject::Create("Debug", &screenObject->GetTransform());
    auto& debug = debugObject->AddComponent<Veltrasko::LevelDebug>();
    Build({StickmanColor::Red}, 5);
    Frame();
    ASSERT_EQ(debug.levelScreen.Get(), &screen);
    engine::Input::SetDeveloperKeys(true);  // a development run

    for (Step step : c.before) Publish(step);
    for (engine::Key key : c.released) {
        engine::Input::SetKeyState(key, true);
        Frame();
        engine::Input::SetKeyState(key, false);
        Frame();
    }

    EXPECT_EQ(recorder->Names(), c.results);
}

INSTANTIATE_TEST_SUITE_P(LevelCanvasDebugKeys, LevelCanvasDebugKeysTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
