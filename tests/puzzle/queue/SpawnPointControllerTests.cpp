#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "../InputTestRig.h"
#include "../PuzzleTestScene.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/UiParticleEffect.h"
#include "framework/EventManager.h"
#include "framework/GameConstants.h"
#include "puzzle/content/StickmanColor.h"
#include "puzzle/queue/PoolController.h"
#include "puzzle/queue/SpawnPoint.h"
#include "puzzle/queue/SpawnPointController.h"
#include "puzzle/queue/Stickman.h"
#include "puzzle/tutorial/TutorialListener.h"
#include "puzzle/tutorial/TutorialManager.h"
#include "support/EngineTest.h"

namespace {

using puzzle_test::InputTestRig;
using puzzle_test::PuzzleTestScene;
using Veltrasko::LEVEL_EVENTS;
using Veltrasko::SpawnPoint;
using Veltrasko::Stickman;
using Veltrasko::StickmanColor;
using C = Veltrasko::StickmanColor;

constexpr int kWalkFrames = 31;  // a 0.5 s tween made in frame N is done in frame N + 30

class SpawnPointControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = std::make_unique<PuzzleTestScene>(*engine);
        rig = std::make_unique<InputTestRig>(*scene);
        tutorial = &engine::SceneObject::Create("TutorialManager")->AddComponent<Veltrasko::TutorialManager>();
        tutorial->firstStickmanPlaceCompleted = true;
        tutorial->secondStickmanPlaceCompleted = true;
        engine::SceneObject* object =
            engine::SceneObject::Create("SpawnPointController", &scene->layout->GetTransform());
        controller = &object->AddComponent<Veltrasko::SpawnPointController>();
        controller->stickmanZOffset = 0.5f;
    }

    void Fresh() {
        TearDown();
        SetUp();
    }

    void AddSpawnPoints(const std::vector<glm::vec3>& positions) {
        for (const glm::vec3& position : positions) controller->spawnPoints.emplace_back(rig->AddSpawnPoint(position));
    }
    void SetLevel(std::vector<StickmanColor> queue, std::vector<StickmanColor> targets) {
        controller->SetVariables(std::make_shared<Veltrasko::LevelInfo>(PuzzleTestScene::MakeLevel(queue, targets)), 0);
    }

    // The stickman waiting at the spawn point: on it and not in the queue; null when none.
    Stickman* WaitingAt(const SpawnPoint* spawnPoint) const {
        Stickman* found = nullptr;
        for (Stickman* stickman : engine->FindAll<Stickman>()) {
            if (stickman->GetSceneObject().IsDestroyRequested()) continue;
            if (stickman->GetSpawnPoint() != spawnPoint || scene->level->IndexOf(stickman) >= 0) continue;
            EXPECT_EQ(found, nullptr) << "two stickmen wait at one spawn point";
            found = stickman;
        }
        return found;
    }
    std::vector<Stickman*> Waiting() const {
        std::vector<Stickman*> result;
        for (const auto& point : controller->spawnPoints) result.push_back(WaitingAt(point.Get()));
        return result;
    }
    std::vector<StickmanColor> WaitingColors() const {
        std::vector<StickmanColor> colors;
        for (Stickman* stickman : Waiting()) {
            EXPECT_NE(stickman, nullptr);
            if (stickman) colors.push_back(stickman->GetColor());
        }
        return colors;
    }
    int WarningsOfController() const {
        int count = 0;
        for (const auto& entry : static_cast<engine::MemoryLog&>(engine->Log()).Entries()) {
            if (entry.level == engine::LogLevel::Warning && entry.message.find("[SpawnPointController]") == 0) ++count;
        }
        return count;
    }
    // Drops the stickman between queue members 3 and 4 through the pointer, then waits for rest.
    void DropIntoQueue(Stickman& stickman) {
        const glm::vec3 between =
            0.5f * (scene->At(3)->GetTransform().Position() + scene->At(4)->GetTransform().Position());
        rig->PickAndDrop(stickman, between + glm::vec3(0.3f, 0.0f, 0.0f));
        ASSERT_TRUE(scene->RunUntilAtRest());
    }

    std::unique_ptr<PuzzleTestScene> scene;
    std::unique_ptr<InputTestRig> rig;
    Veltrasko::TutorialManager* tutorial = nullptr;
    Veltrasko::SpawnPointController* controller = nullptr;
};

const std::vector<glm::vec3> kThreeSpawnPoints = {{3.0f, 0.0f, -2.0f}, {4.5f, 0.0f, -2.0f}, {6.0f, 0.0f, -2.0f}};
const std::vector<StickmanColor> kEightColours = {C::Red,  C::Green,  C::Blue,   C::Purple,
                                                  C::Pink, C::Yellow, C::Orange, C::White};

TEST_F(SpawnPointControllerTest, ItemColorsAreTheNonTargetQueueColoursOnceEachAndEverySpawnPointGetsOne) {
    struct Case {
        const char* name;
        std::vector<StickmanColor> queue;
        std::vector<StickmanColor> targets;
        std::vector<StickmanColor> itemColors;
        int warnings;
    };
    const std::vector<Case> cases = {
        {"targets left out",
         {C::Red, C::Blue, C::Red, C::Green, C::Yellow},
         {C::Red, C::Red},
         {C::Blue, C::Green, C::Yellow},
         0},
        {"order of first appearance",
         {C::Green, C::Blue, C::Green, C::Blue, C::Yellow},
         {},
         {C::Green, C::Blue, C::Yellow},
         0},
        {"every queue colour a target: drawn from the queue colours",
         {C::Red, C::Green, C::Red},
         {C::Green, C::Red},
         {C::Red, C::Green},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        AddSpawnPoints(kThreeSpawnPoints);
        SetLevel(c.queue, c.targets);
        controller->FoundColors();

        EXPECT_EQ(PuzzleTestScene::Names(controller->itemColors), PuzzleTestScene::Names(c.itemColors));
        EXPECT_EQ(WarningsOfController(), c.warnings);
        EXPECT_TRUE(Logged(engine::LogLevel::Info, "Z offset : 0.5"));
        for (const auto& point : controller->spawnPoints) {
            Stickman* stickman = WaitingAt(point.Get());
            ASSERT_NE(stickman, nullptr);
            EXPECT_FALSE(point->IsAvailable());
            EXPECT_EQ(&stickman->GetTransform().Parent()->GetSceneObject(), &point->GetSceneObject());
            EXPECT_EQ(stickman->GetTransform().LocalPosition(), glm::vec3(0.0f, 0.0f, 1.0f));
            EXPECT_FALSE(stickman->IsTargetObj());
            EXPECT_EQ(stickman->GetSceneObject().layer, PuzzleTestScene::kStickmanLayer);
            EXPECT_NE(std::find(c.itemColors.begin(), c.itemColors.end(), stickman->GetColor()), c.itemColors.end());
        }
        // They walk in to the spawn point's own local z.
        Frames(kWalkFrames);
        for (const auto& point : controller->spawnPoints) {
            EXPECT_NEAR(WaitingAt(point.Get())->GetTransform().LocalPosition().z,
                        point->GetTransform().LocalPosition().z, 1e-5f);
        }
    }
}

TEST_F(SpawnPointControllerTest, TheTargetColourFallbackIsWarnedOncePerSubLevelNotAtEveryRefill) {
    AddSpawnPoints(kThreeSpawnPoints);
    const std::vector<StickmanColor> queue = {C::Red, C::Green, C::Red};
    const std::vector<StickmanColor> targets = {C::Green, C::Red, C::Red};
    SetLevel(queue, targets);
    controller->CreateStickmenListener();
    ASSERT_EQ(WarningsOfController(), 1);

    for (int refill = 1; refill <= 3; ++refill) {
        SCOPED_TRACE("refill " + std::to_string(refill));
        // Every waiting stickman taken: the drop that took the last one refills them all.
        for (Stickman* stickman : Waiting()) {
            ASSERT_NE(stickman, nullptr);
            stickman->GetSpawnPoint()->SetAvailable(true);
            engine::Destroy(&stickman->GetSceneObject());
        }
        Frame();
        controller->InsertStickmanListener();
        for (Stickman* stickman : Waiting()) EXPECT_NE(stickman, nullptr);
        EXPECT_EQ(WarningsOfController(), 1);
    }

    // The next sub-level is told again, once.
    SetLevel(queue, targets);
    controller->FoundColors();
    controller->FoundColors();
    EXPECT_EQ(WarningsOfController(), 2);
}

TEST_F(SpawnPointControllerTest, EachItemColourIsAboutEquallyLikelyWhateverItsCountInTheQueue) {
    AddSpawnPoints(kThreeSpawnPoints);
    // Green stands four times in the queue, Blue and Yellow once.
    SetLevel({C::Red, C::Blue, C::Red, C::Green, C::Green, C::Green, C::Green, C::Yellow}, {C::Red, C::Red});
    std::map<StickmanColor, int> counts;
    constexpr int kFillings = 100;
    for (int filling = 0; filling < kFillings; ++filling) {
        controller->FoundColors();
        for (Stickman* stickman : Waiting()) {
            ASSERT_NE(stickman, nullptr);
            counts[stickman->GetColor()] += 1;
            engine::Destroy(&stickman->GetSceneObject());
        }
        Frame();
    }
    ASSERT_EQ(counts.size(), 3u);
    // 300 draws: 100 expected per colour, four standard deviations either side.
    for (StickmanColor color : {C::Blue, C::Green, C::Yellow}) {
        EXPECT_GE(counts[color], 67) << Veltrasko::StickmanColorName(color);
        EXPECT_LE(counts[color], 133) << Veltrasko::StickmanColorName(color);
    }
}

// Under a fixed seed a sparkle burst between two fillings leaves the colours of the second alone.
TEST_F(SpawnPointControllerTest, ABurstBetweenFillingsLeavesTheNextColoursAlone) {
    auto fillings = [this](bool burst) {
        Fresh();
        AddSpawnPoints(kThreeSpawnPoints);
        SetLevel(kEightColours, {});
        std::vector<StickmanColor> colors;
        for (int filling = 0; filling < 4; ++filling) {
            if (filling == 2 && burst) {
                auto& sparkles = engine::SceneObject::CreateUI("Sparkles")->AddComponent<engine::UiParticleEffect>();
                sparkles.burstCount = 20;
                sparkles.Play();
                Frame();
                EXPECT_EQ(sparkles.AliveCount(), 20);
            }
            controller->FoundColors();
            for (Stickman* stickman : Waiting()) {
                if (!stickman) continue;
                colors.push_back(stickman->GetColor());
                engine::Destroy(&stickman->GetSceneObject());
            }
            Frame();
        }
        return colors;
    };
    const std::vector<StickmanColor> quiet = fillings(false);
    ASSERT_EQ(quiet.size(), 12u);
    EXPECT_EQ(fillings(true), quiet);
}

TEST_F(SpawnPointControllerTest, ThirdDropRefillsAllThreeSpawnPointsAtOnce) {
    AddSpawnPoints(kThreeSpawnPoints);
    SetLevel(kEightColours, {});
    scene->BuildQueueAtRest(kEightColours);
    Frames(kWalkFrames);
    const std::vector<Stickman*> first = Waiting();
    for (Stickman* stickman : first) ASSERT_NE(stickman, nullptr);

    DropIntoQueue(*first[0]);
    EXPECT_EQ(Waiting(), (std::vector<Stickman*>{nullptr, first[1], first[2]}));
    EXPECT_TRUE(controller->spawnPoints[0]->IsAvailable());

    DropIntoQueue(*first[1]);
    EXPECT_EQ(Waiting(), (std::vector<Stickman*>{nullptr, nullptr, first[2]}));

    DropIntoQueue(*first[2]);
    EXPECT_EQ(scene->level->Stickmen().size(), 11u) << "every drop went into the queue";
    const std::vector<Stickman*> refilled = Waiting();
    for (size_t i = 0; i < refilled.size(); ++i) {
        SCOPED_TRACE("spawn point " + std::to_string(i));
        ASSERT_NE(refilled[i], nullptr);
        EXPECT_NE(refilled[i], first[i]);
        EXPECT_FALSE(controller->spawnPoints[i]->IsAvailable());
    }
}

TEST_F(SpawnPointControllerTest, DropTheQueueRefusesKeepsItsSpawnPointTakenSoNoRefillFollows) {
    // The third spawn point stands beside the head, so a drop there finds its stickman too.
    AddSpawnPoints({{3.0f, 0.0f, -2.0f}, {4.5f, 0.0f, -2.0f}, {1.1f, 0.0f, -0.6f}});
    SetLevel(kEightColours, {});
    scene->BuildQueueAtRest(kEightColours);
    Frames(kWalkFrames);
    const std::vector<Stickman*> first = Waiting();
    DropIntoQueue(*first[0]);

    // The input refuses such a drop itself; another sender's insertion beside a waiting stickman
    // is the queue's to refuse.
    scene->Drop(first[1], {scene->At(0), first[2]});
    ASSERT_TRUE(scene->RunUntilAtRest());
    Frames(13);
    EXPECT_EQ(scene->level->IndexOf(first[1]), -1);
    EXPECT_FALSE(controller->spawnPoints[1]->IsAvailable());
    EXPECT_EQ(Waiting(), (std::vector<Stickman*>{nullptr, first[1], first[2]}));
    EXPECT_NEAR(
        glm::distance(first[1]->GetTransform().Position(), controller->spawnPoints[1]->GetTransform().Position()), 0.0f,
        1e-4f);

    // Once the last two are taken the points fill again.
    DropIntoQueue(*first[1]);
    EXPECT_EQ(Waiting(), (std::vector<Stickman*>{nullptr, nullptr, first[2]}));
    DropIntoQueue(*first[2]);
    for (Stickman* stickman : Waiting()) EXPECT_NE(stickman, nullptr);
}

TEST_F(SpawnPointControllerTest, FirstFillingUsesTheFixedColoursOnlyInAnOpenTutorialLayout) {
    struct Case {
        const char* name;
        bool tutorialLayout;
        bool firstFlag;
        bool secondFlag;
        size_t spawnPoints;
        std::vector<StickmanColor> fixed;  // empty: a random draw from the queue's Green and Purple
    };
    const std::vector<Case> cases = {
        {"no flag set", true, false, false, 3, {C::Blue, C::Yellow, C::Red}},
        {"only the first flag set", true, true, false, 3, {C::Blue, C::Yellow, C::Red}},
        {"only the second flag set", true, false, true, 3, {C::Blue, C::Yellow, C::Red}},
        {"both flags set", true, true, true, 3, {}},
        {"no tutorial listener in the layout", false, false, false, 3, {}},
        {"five spawn points repeat the list", true, false, false, 5, {C::Blue, C::Yellow, C::Red, C::Blue, C::Yellow}},
    };
    const std::vector<glm::vec3> positions = {
        {3.0f, 0.0f, -2.0f}, {4.5f, 0.0f, -2.0f}, {3.0f, 0.0f, -4.0f}, {4.5f, 0.0f, -4.0f}, {6.0f, 0.0f, -4.0f}};
    const std::vector<StickmanColor> queue = {C::Green, C::Purple, C::Green, C::Purple, C::Purple, C::Green};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        tutorial->firstStickmanPlaceCompleted = c.firstFlag;
        tutorial->secondStickmanPlaceCompleted = c.secondFlag;
        if (c.tutorialLayout) {
            engine::SceneObject::Create("Tutorial", &scene->layout->GetTransform())
                ->AddComponent<Veltrasko::TutorialListener>();
        }
        AddSpawnPoints({positions.begin(), positions.begin() + static_cast<std::ptrdiff_t>(c.spawnPoints)});
        SetLevel(queue, {});
        scene->BuildQueueAtRest(queue);

        const std::vector<StickmanColor> colors = WaitingColors();
        ASSERT_EQ(colors.size(), c.spawnPoints);
        if (!c.fixed.empty()) {
            EXPECT_EQ(PuzzleTestScene::Names(colors), PuzzleTestScene::Names(c.fixed));
        } else {
            for (StickmanColor color : colors) EXPECT_TRUE(color == C::Green || color == C::Purple);
        }
    }
}

TEST_F(SpawnPointControllerTest, PoolSplashesWhereTheStickmanLandsWithTheDivingSound) {
    engine::SceneObject* poolObject = engine::SceneObject::Create("Pool", &scene->layout->GetTransform());
    poolObject->GetTransform().SetPosition({0.0f, -1.0f, -3.0f});
    auto& pool = poolObject->AddComponent<Veltrasko::PoolController>();
    pool.system =
        engine::Template("Splash", [](engine::SceneObject& root) { root.AddComponent<engine::ParticleEffect>(); });
    Stickman* lander = scene->SpawnWaiting(C::Red);
    const std::vector<glm::vec3> landings = {{0.5f, -1.0f, -2.0f}, {-0.5f, -1.0f, -2.5f}};
    for (size_t i = 0; i < landings.size(); ++i) {
        lander->GetTransform().SetPosition(landings[i]);
        Veltrasko::PublishPlayPoolAnim(lander);

        // Every splash stays: one more copy under the pool per landing.
        ASSERT_EQ(poolObject->ChildCount(), static_cast<int>(i + 1));
        engine::SceneObject* splash = poolObject->ChildObject(static_cast<int>(i));
        EXPECT_NEAR(glm::distance(splash->GetTransform().Position(), landings[i]), 0.0f, 1e-5f);
        ASSERT_NE(splash->GetComponent<engine::ParticleEffect>(), nullptr);
        EXPECT_TRUE(splash->GetComponent<engine::ParticleEffect>()->IsPlaying());
        EXPECT_EQ(scene->sounds->Count("diving"), static_cast<int>(i + 1));
    }
}

}  // namespace
