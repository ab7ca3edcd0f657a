#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "../InputTestRig.h"
#include "../PuzzleTestScene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/EventManager.h"
#include "framework/GameConstants.h"
#include "puzzle/LevelSnapshot.h"
#include "puzzle/content/StickmanColor.h"
#include "puzzle/queue/SpawnPoint.h"
#include "puzzle/queue/SpawnPointController.h"
#include "puzzle/queue/Stickman.h"
#include "puzzle/tutorial/TutorialListener.h"
#include "puzzle/tutorial/TutorialManager.h"
#include "support/EngineTest.h"

namespace {

using puzzle_test::InputTestRig;
using puzzle_test::PuzzleTestScene;
using puzzle_test::SceneOptions;
using Veltrasko::EventManager;
using Veltrasko::LEVEL_EVENTS;
using Veltrasko::SpawnPoint;
using Veltrasko::Stickman;
using Veltrasko::TutorialListener;
using C = Veltrasko::StickmanColor;

constexpr const char* kFirst = "firstStickmanPlaceCompleted";
constexpr const char* kSecond = "secondStickmanPlaceCompleted";

// The tutorial layout: a queue along a path of 14 slots, three spawn points (the first two are
// the hand's spawn areas), the hand on the input canvas, the tutorial manager and listener.
class TutorialListenerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneOptions options;
        options.splinePoints = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 14.0f}};
        scene = std::make_unique<PuzzleTestScene>(*engine, options);
        rig = std::make_unique<InputTestRig>(*scene);
        manager = &engine::SceneObject::Create("TutorialManager")->AddComponent<Veltrasko::TutorialManager>();

        hand = engine::SceneObject::CreateUI("Hand", &rig->canvas->GetTransform());
        hand->AddComponent<engine::Image>().hitTarget = false;
        listener =
            &engine::SceneObject::Create("Tutorial", &scene->layout->GetTransform())->AddComponent<TutorialListener>();
        listener->handPivot = hand;

        spawner = &engine::SceneObject::Create("Spawner", &scene->layout->GetTransform())
                       ->AddComponent<Veltrasko::SpawnPointController>();
        for (const glm::vec3& position :
             {glm::vec3(3.0f, 0.0f, -2.0f), glm::vec3(4.5f, 0.0f, -2.0f), glm::vec3(6.0f, 0.0f, -2.0f)}) {
            spawner->spawnPoints.emplace_back(rig->AddSpawnPoint(position));
        }
        listener->firstSpawnArea = spawner->spawnPoints[0];
        listener->secondSpawnArea = spawner->spawnPoints[1];
        scene->recorder->Listen({LEVEL_EVENTS::PLAY_TUTORIAL, LEVEL_EVENTS::CHECK_TUTORIAL});
    }

    void Fresh() {
        TearDown();
        SetUp();
    }

    // The canvas draws through the rig's camera, as the layout's camera controller sets it.
    void BindCamera() { rig->input->SetCamera(rig->camera); }

    void StartLevel(const std::vector<C>& queue) {
        spawner->SetVariables(std::make_shared<Veltrasko::LevelInfo>(PuzzleTestScene::MakeLevel(queue)), 0);
        scene->BuildQueueAtRest(queue);
        Frames(31);  // the spawned stickmen walk in
    }

    glm::vec2 HandPoint() const {
        const glm::vec3 position = hand->GetTransform().Position();
        return {position.x, position.y};
    }
    glm::vec2 ScreenOf(const engine::Component& component, const engine::Camera& camera) const {
        const glm::vec3 point = camera.WorldToScreen(component.GetTransform().Position());
        return {point.x, point.y};
    }
    static void ExpectPoint(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
        EXPECT_NEAR(actual.x, expected.x, 0.05f) << what;
        EXPECT_NEAR(actual.y, expected.y, 0.05f) << what;
    }
    Veltrasko::LevelSnapshot Level() const { return Veltrasko::LevelSnapshot::Take({scene->level, spawner}); }
    Stickman* WaitingAt(int spawnIndex) const {
        const Veltrasko::LevelSnapshot level = Level();
        const auto* waiting = level.WaitingAt(static_cast<size_t>(spawnIndex));
        return waiting ? waiting->stickman : nullptr;
    }
    std::vector<int> QueueIndicesWithColliders() const {
        const Veltrasko::LevelSnapshot level = Level();
        std::vector<int> result;
        for (size_t i = 0; i < level.queue.size(); ++i) {
            if (level.queue[i].stickman->IsColliderEnabled()) result.push_back(static_cast<int>(i));
        }
        return result;
    }
    // Drops the stickman through the pointer between the queue members at `index` and index + 1.
    void DropBetween(Stickman& stickman, int index) {
        const glm::vec3 between =
            0.5f * (scene->At(index)->GetTransform().Position() + scene->At(index + 1)->GetTransform().Position());
        rig->PickAndDrop(stickman, between + glm::vec3(0.3f, 0.0f, 0.0f));
        ASSERT_TRUE(scene->RunUntilAtRest());
    }

    std::unique_ptr<PuzzleTestScene> scene;
    std::unique_ptr<InputTestRig> rig;
    Veltrasko::TutorialManager* manager = nullptr;
    engine::SceneObject* hand = nullptr;
    TutorialListener* listener = nullptr;
    Veltrasko::SpawnPointController* spawner = nullptr;
};

TEST_F(TutorialListenerTest, HandShowsBothStepsAndEachInsertionMarksOneDone) {
    BindCamera();
    // First Blue at 4, first Yellow at 7 (at 8 once the Blue is in).
    StartLevel({C::Red, C::Green, C::Red, C::Green, C::Blue, C::Green, C::Red, C::Yellow, C::Green, C::Red});
    EXPECT_EQ(QueueIndicesWithColliders(), (std::vector<int>{4, 5, 6}));
    ASSERT_EQ(scene->recorder->Count(LEVEL_EVENTS::PLAY_TUTORIAL), 1);
    EXPECT_EQ(listener->firstStickman.Get(), scene->At(5));
    ASSERT_TRUE(listener->IsHandShown());

    // The hand runs from the first spawn area to stickman 5 in 1.5 s, linearly, over and over.
    const glm::vec2 from = ScreenOf(*spawner->spawnPoints[0], *rig->camera);
    const glm::vec2 to = ScreenOf(*scene->At(5), *rig->camera);
    ASSERT_TRUE(listener->handTween && listener->handTween->IsActive());
    EXPECT_EQ(listener->handTween->Tag(), Veltrasko::TutorialListener::kHandTweenTag)
        << "the window tells the glide by it";
    listener->handTween->Goto(0.75f);
    ExpectPoint(HandPoint(), 0.5f * (from + to), "halfway");
    listener->handTween->Goto(1.5f + 0.375f);
    ExpectPoint(HandPoint(), 0.75f * from + 0.25f * to, "a quarter into the second run");
    EXPECT_TRUE(listener->handTween->IsActive());

    // The tutorial filling gave Blue, Yellow, Red.
    Stickman* blue = WaitingAt(0);
    Stickman* yellow = WaitingAt(1);
    ASSERT_TRUE(blue && yellow);
    ASSERT_EQ(blue->GetColor(), C::Blue);
    ASSERT_EQ(yellow->GetColor(), C::Yellow);

    scene->recorder->Clear();
    DropBetween(*blue, 4);
    EXPECT_TRUE(manager->firstStickmanPlaceCompleted);
    EXPECT_FALSE(manager->secondStickmanPlaceCompleted);
    EXPECT_GE(scene->recorder->Count(LEVEL_EVENTS::CHECK_TUTORIAL), 1);
    ASSERT_EQ(scene->recorder->Count(LEVEL_EVENTS::PLAY_TUTORIAL), 1);
    EXPECT_EQ(*scene->recorder->Of(LEVEL_EVENTS::PLAY_TUTORIAL).front()->param.paramStr, kSecond);
    EXPECT_EQ(listener->secondStickman.Get(), scene->At(9));
    ASSERT_TRUE(listener->IsHandShown());
    ASSERT_TRUE(listener->handTween && listener->handTween->IsActive());
    listener->handTween->Goto(0.75f);
    ExpectPoint(HandPoint(),
                0.5f * (ScreenOf(*spawner->spawnPoints[1], *rig->camera) + ScreenOf(*scene->At(9), *rig->camera)),
                "second hand halfway from the second area to stickman 9");

    scene->recorder->Clear();
    DropBetween(*yellow, 8);
    EXPECT_TRUE(manager->secondStickmanPlaceCompleted);
    EXPECT_FALSE(listener->IsHandShown());
    EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::PLAY_TUTORIAL), 0);
    EXPECT_EQ(QueueIndicesWithColliders().size(), Level().queue.size());
}

TEST_F(TutorialListenerTest, InsertionSetsTheOpenFlagHidesTheHandAndAsksForTheNextStep) {
    struct Case {
        const char* name;
        bool firstBefore, secondBefore;
        bool handShown;
        bool firstAfter, secondAfter;
        int checks;
    };
    const std::vector<Case> cases = {
        {"first step, hand shown", false, false, true, true, false, 1},
        {"first step, no hand yet", false, false, false, true, false, 1},
        {"second step", true, false, true, true, true, 1},
        {"only the second flag set", false, true, true, true, true, 1},
        {"done", true, true, false, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        BindCamera();
        Frame();
        // No queue step of its own: the listener alone is under test.
        scene->level->SetEnabled(false);
        manager->firstStickmanPlaceCompleted = c.firstBefore;
        manager->secondStickmanPlaceCompleted = c.secondBefore;
        Stickman* target = scene->SpawnWaiting(C::Green);
        if (c.handShown) {
            Veltrasko::PublishPlayTutorial(c.firstBefore ? kSecond : kFirst, target);
            ASSERT_TRUE(listener->IsHandShown());
        }
        const engine::TweenPtr running = listener->handTween;
        scene->recorder->Clear();

        Veltrasko::PublishInsertStickman(nullptr, {});

        EXPECT_EQ(manager->firstStickmanPlaceCompleted, c.firstAfter);
        EXPECT_EQ(manager->secondStickmanPlaceCompleted, c.secondAfter);
        EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::CHECK_TUTORIAL), c.checks);
        if (c.checks > 0) {
            EXPECT_FALSE(listener->IsHandShown());
            EXPECT_EQ(listener->handTween, nullptr);
            if (running) {
                EXPECT_FALSE(running->IsActive()) << "stopped, not left looping";
            }
        }
    }
}

TEST_F(TutorialListenerTest, PlayTutorialPicksTheHandByItsText) {
    struct Case {
        std::string text;
        int spawnArea;  // -1: no hand
    };
    for (const Case& c : {Case{kFirst, 0}, Case{kSecond, 1}, Case{"tutorial3Completed", -1}, Case{"", -1}}) {
        SCOPED_TRACE(c.text.empty() ? "no text" : c.text);
        Fresh();
        BindCamera();
        manager->firstStickmanPlaceCompleted = true;
        manager->secondStickmanPlaceCompleted = true;
        StartLevel({C::Red, C::Green, C::Red, C::Green});
        EXPECT_FALSE(listener->IsHandShown()) << "hidden at start";

        Veltrasko::PublishPlayTutorial(c.text, scene->At(2));

        EXPECT_EQ(listener->IsHandShown(), c.spawnArea >= 0);
        EXPECT_EQ(listener->firstStickman.Get(), c.spawnArea == 0 ? scene->At(2) : nullptr);
        EXPECT_EQ(listener->secondStickman.Get(), c.spawnArea == 1 ? scene->At(2) : nullptr);
        if (c.spawnArea >= 0) {
            ExpectPoint(HandPoint(), ScreenOf(*spawner->spawnPoints[static_cast<size_t>(c.spawnArea)], *rig->camera),
                        "hand at its spawn area");
        }
    }
}

TEST_F(TutorialListenerTest, BothFlagsSetShowsNoHandAndLeavesEveryColliderOn) {
    BindCamera();
    manager->firstStickmanPlaceCompleted = true;
    manager->secondStickmanPlaceCompleted = true;
    StartLevel({C::Red, C::Green, C::Blue, C::Yellow, C::Green, C::Red});
    EXPECT_EQ(scene->recorder->Count(LEVEL_EVENTS::PLAY_TUTORIAL), 0);
    EXPECT_FALSE(listener->IsHandShown());
    EXPECT_EQ(listener->handTween, nullptr);
    EXPECT_EQ(QueueIndicesWithColliders().size(), Level().queue.size());
}

TEST_F(TutorialListenerTest, HandIsPlacedThroughTheCameraTheInputCanvasHasWhenTheStepComes) {
    // The main camera is the rig's; the layout binds another one only after the listener started.
    engine::SceneObject* other = engine::SceneObject::Create("LayoutCamera");
    other->GetTransform().SetPosition({2.0f, 16.0f, 3.0f});
    other->GetTransform().LookAt({1.0f, 0.0f, 4.0f}, {0.0f, 0.0f, 1.0f});
    auto& layoutCamera = other->AddComponent<engine::Camera>();
    layoutCamera.isMainCamera = false;
    Frame();
    rig->input->SetCamera(&layoutCamera);

    Stickman* target = scene->SpawnWaiting(C::Green);
    Veltrasko::PublishPlayTutorial(kFirst, target);

    ASSERT_TRUE(listener->IsHandShown());
    EXPECT_EQ(listener->mainCam.Get(), &layoutCamera);
    ExpectPoint(HandPoint(), ScreenOf(*spawner->spawnPoints[0], layoutCamera), "placed through the layout camera");
    const glm::vec2 mainPoint = ScreenOf(*spawner->spawnPoints[0], *rig->camera);
    EXPECT_GT(glm::distance(HandPoint(), mainPoint), 10.0f) << "the cameras must disagree for this to tell";
}

TEST_F(TutorialListenerTest, InLayoutOfFindsTheListenerUnderTheSameRootOnly) {
    EXPECT_EQ(TutorialListener::InLayoutOf(*scene->level), listener);
    EXPECT_EQ(TutorialListener::InLayoutOf(*spawner->spawnPoints[2]), listener);
    EXPECT_EQ(TutorialListener::InLayoutOf(*rig->input), nullptr);
    listener->SetEnabled(false);
    EXPECT_EQ(TutorialListener::InLayoutOf(*scene->level), nullptr);
}

}  // namespace
