// The window's frame rate: the full rate while the player plays or anything but the idle
// breathing moves, a calm one once the level only breathes, and the full one back at the first touch.
#include <gtest/gtest.h>

#include "OneLevelContent.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameWindowApp.h"
#include "app/IdleFrameRate.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/UiTransform.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/ScrollView.h"
#include "framework/popups/Popup.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/LevelSnapshot.h"
#include "puzzle/content/LevelCatalog.h"
#include "puzzle/input/ControlMechanic.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/tutorial/TutorialListener.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "support/UiTestScene.h"
#include "view/PopBurst.h"

namespace {

using nlohmann::json;
using namespace Veltrasko;

// The repository's layouts with a level of our own whose queue holds a run of two Reds, so a
// Red dropped beside them pops three.
constexpr const char* kLevel = R"({ "moveCount": 9, "layouts": ["default"], "levelInfoData": [ { "stickmanData": {
    "targetColors": ["Purple"],
    "stickmanColors": ["Red", "Red", "Green", "Blue", "Green", "Blue", "Green", "Blue", "Green", "Purple"] } } ] })";

constexpr double kFrame = 1.0 / 60.0;

// Lets a background load in after a second.
class ReleaseLater : public engine::Component {
public:
    std::shared_ptr<engine::SceneLoad> load;
    double waited = 0.0;
    void OnUpdate() override {
        waited += engine::Time::DeltaTime();
        if (load && waited > 1.0) load->activateWhenLoaded = true;
    }
};

class IdleFrameRateTest : public testing_support::EngineTest {
protected:
    void ConfigureOptions(engine::EngineOptions& engineOptions) override {
        app_test::WriteOneLevelContent(content, "pair", kLevel);
        engineOptions.contentDir = content.Path();
    }

    void SetUp() override {
        EngineTest::SetUp();
        app = std::make_unique<GameWindowApp>(*engine, options);
        LevelCatalog catalog;
        ASSERT_TRUE(app->CheckContent(catalog));
        ASSERT_TRUE(app->BuildLevel(catalog));
        screen = engine->FindFirst<LevelScreen>();
        ASSERT_NE(screen, nullptr);
        box.size = {engine->ScreenWidth(), engine->ScreenHeight()};
        rate = std::make_unique<IdleFrameRate>(*engine);
    }

    void TearDown() override {
        rate.reset();
        app.reset();
        EngineTest::TearDown();
    }

    // Frames, as the window steps them, until the rate is calm; how many seconds that took
    // (a large number when it never calmed).
    double SecondsUntilCalm(double limit = 10.0) {
        for (double seconds = 0.0; seconds < limit; seconds += kFrame) {
            if (rate->Rate() == IdleFrameRate::kCalmRate) return seconds;
            Frame();
        }
        return 1e9;
    }

    glm::vec2 Screen(const json& entry) const {
        return {entry["screen"][0].get<float>(), entry["screen"][1].get<float>()};
    }

    // Each pointer event is a touch, as the window tells it.
    void Press(glm::vec2 at) {
        engine->Pointers().QueuePress(0, at);
        rate->NoteInput();
        Frame();
    }
    void Move(glm::vec2 at) {
        engine->Pointers().QueueMove(0, at);
        rate->NoteInput();
        Frame();
    }
    void Release(glm::vec2 at) {
        engine->Pointers().QueueRelease(0, at);
        rate->NoteInput();
        Frame();
    }

    testing_support::TempFolder content;
    CommandLine options;
    std::unique_ptr<GameWindowApp> app;
    std::unique_ptr<IdleFrameRate> rate;
    LevelScreen* screen = nullptr;
    Popup* popup = nullptr;                   // the one a case opened
    engine::SceneObject* scrolled = nullptr;  // the canvas of the list a case flicked
    platform::Letterbox box;
};

TEST_F(IdleFrameRateTest, ALevelThatOnlyBreathesCalmsDownAMomentAfterItStarts) {
    EXPECT_EQ(rate->Rate(), IdleFrameRate::kFullRate) << "a level starts at the full rate";
    const double calmAfter = SecondsUntilCalm();
    EXPECT_GE(calmAfter, IdleFrameRate::kQuietSeconds - kFrame);
    EXPECT_LE(calmAfter, 3.0) << "the level at rest should calm down";
    EXPECT_FALSE(LevelSnapshot::Busy(*screen->levelController));
    EXPECT_FALSE(IdleFrameRate::SomethingMoves(*engine));
    // It stays calm as long as nothing happens.
    Frames(120);
    EXPECT_EQ(rate->Rate(), IdleFrameRate::kCalmRate);
}

TEST_F(IdleFrameRateTest, TheFirstTouchBringsTheFullRateBackForTheVeryNextFrame) {
    ASSERT_LT(SecondsUntilCalm(), 3.0);
    rate->NoteInput();
    EXPECT_EQ(rate->Rate(), IdleFrameRate::kFullRate);
    // A touch on empty ground moves nothing, so the calm comes back a moment later.
    const int halfQuiet = static_cast<int>(IdleFrameRate::kQuietSeconds * 30.0);
    Frames(halfQuiet);
    EXPECT_EQ(rate->Rate(), IdleFrameRate::kFullRate) << "half the quiet time after a touch";
    const double calmAfter = SecondsUntilCalm();
    EXPECT_NEAR(calmAfter + halfQuiet * kFrame, IdleFrameRate::kQuietSeconds, 2 * kFrame);
}

// Whatever moves besides the breathing keeps the full rate for as long as it moves, even when
// the player touched nothing for a long time; once it has stopped, the rate calms again.
TEST_F(IdleFrameRateTest, AnythingElseThatMovesKeepsTheFullRateUntilItStops) {
    struct Case {
        const char* name;
        // Starts it moving; it ends by itself.
        std::function<void()> start;
    };
    const Case cases[] = {
        {"a two-second tween",
         [this] {
             engine::Transform& camera = screen->GetTransform();
             engine::Tweens::Move(camera, camera.Position() + glm::vec3(0.0f, 0.0f, 0.01f), 2.0f);
         }},
        {"a popup scaling in, then fading out",
         [this] {
             engine::SceneObject* canvas = engine::SceneObject::CreateUI("Canvas");
             canvas->AddComponent<engine::Canvas>();
             engine::SceneObject* object = engine::SceneObject::CreateUI("Popup", &canvas->GetTransform());
             auto& opened = object->AddComponent<Popup>();
             opened.animDuration = 1.5f;
             opened.Initialize();
             EXPECT_TRUE(opened.Show());
             popup = &opened;
         }},
        {"a list coasting after a flick",
         [this] {
             engine::SceneObject* canvas = engine::SceneObject::CreateUI("Canvas");
             canvas->AddComponent<engine::Canvas>();
             engine::SceneObject* view = ui_test::UiTest::Place("view", *canvas, {100, 400}, {800, 1000});
             engine::SceneObject* items = ui_test::UiTest::Place("content", *view, {0, -2000}, {800, 3000});
             auto& list = view->AddComponent<engine::ScrollView>();
             list.content = items->GetUiTransform();
             Frame();
             list.SetVelocity({0.0f, 150.0f});  // coasts for about two and a half seconds
             scrolled = canvas;
         }},
        {"a pop burst",
         [this] { PopBurst::Spawn(screen->GetTransform().Position(), engine::Color::FromHex(0xE53935FF)); }},
        {"a scene loading behind a loading screen", [this] {
             // The splash fills its bar frame by frame while the game scene loads; this load is let in
             // a second later (the last case: the scene it makes is empty).
             engine->Scenes().Register("Next", [] {});
             auto load = engine->Scenes().LoadSceneInBackground("Next");
             load->activateWhenLoaded = false;
             engine::SceneObject::Create("Release")->AddComponent<ReleaseLater>().load = load;
         }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(SecondsUntilCalm(), 3.0);
        c.start();
        Frame();
        EXPECT_TRUE(IdleFrameRate::SomethingMoves(*engine));
        EXPECT_EQ(rate->Rate(), IdleFrameRate::kFullRate) << "no touch for seconds, but something moves";
        const double moving = SecondsUntilCalm();
        EXPECT_GT(moving, 0.25);
        EXPECT_LT(moving, 3.0) << "once it stops the rate calms again";
        if (popup) {
            // An open popup that stands still is calm too; its fade on closing is not.
            EXPECT_EQ(popup->state, Popup::State::Shown);
            popup->Hide(false);
            Frame();
            EXPECT_EQ(rate->Rate(), IdleFrameRate::kFullRate) << "while it fades out";
            EXPECT_LT(SecondsUntilCalm(), 3.0);
            engine::Destroy(&popup->GetSceneObject().GetTransform().Parent()->GetSceneObject());
            popup = nullptr;
            Frame();
        }
        if (scrolled) {
            engine::Destroy(scrolled);
            scrolled = nullptr;
            Frame();
        }
    }
}

TEST_F(IdleFrameRateTest, TheTutorialHandGlidesAtTheGuideRateAndAnythingElseBringsTheFullRate) {
    ASSERT_LT(SecondsUntilCalm(), 3.0);
    // The hand's glide loops for as long as the tutorial waits for its drop.
    engine::SceneObject* hand = engine::SceneObject::Create("Hand");
    engine::Tweens::Move(hand->GetTransform(), glm::vec3(1.0f, 0.0f, 0.0f), 1.5f)
        ->SetLoops(-1, engine::LoopMode::Restart)
        ->SetTag(TutorialListener::kHandTweenTag);
    Frame();
    EXPECT_FALSE(IdleFrameRate::SomethingMoves(*engine)) << "the hand alone is not motion that needs 60";
    EXPECT_EQ(rate->Rate(), IdleFrameRate::kGuideRate);
    Frames(120);
    EXPECT_EQ(rate->Rate(), IdleFrameRate::kGuideRate) << "for as long as it glides";
    engine::Tweens::Move(screen->GetTransform(), screen->GetTransform().Position(), 1.0f);
    Frame();
    EXPECT_EQ(rate->Rate(), IdleFrameRate::kFullRate) << "another tween beside the hand";
    Frames(70);
    EXPECT_EQ(rate->Rate(), IdleFrameRate::kGuideRate);
    engine::Destroy(hand);
    Frame();
    EXPECT_EQ(rate->Rate(), IdleFrameRate::kCalmRate) << "the hand gone, the level only breathes";
}

TEST_F(IdleFrameRateTest, ADropStaysAtTheFullRateUntilTheQueueIsAtRest) {
    ASSERT_LT(SecondsUntilCalm(), 3.0);
    const json state = app->State(box);
    const json* red = nullptr;
    for (const json& spawn : state["spawn"]) {
        if (spawn["color"] == "Red") red = &spawn;
    }
    ASSERT_NE(red, nullptr) << state["spawn"].dump();
    // Beside the two Reds at the head: the three pop and everyone behind walks forward.
    const glm::vec2 from = Screen(*red);
    const glm::vec2 to = (Screen(state["queueSlots"][1]) + Screen(state["queueSlots"][2])) * 0.5f;
    Press(from);
    ASSERT_NE(engine->FindFirst<ControlMechanic>()->selectedStickman.Get(), nullptr);
    for (int i = 1; i <= 6; ++i) Move(glm::mix(from, to, static_cast<float>(i) / 6.0f));
    Release(to);
    // From the release on nobody touches the game: what keeps the rate up is the queue.
    bool wasBusy = false;
    double seconds = 0.0;
    for (; seconds < 10.0 && rate->Rate() == IdleFrameRate::kFullRate; seconds += kFrame) {
        wasBusy = wasBusy || LevelSnapshot::Busy(*screen->levelController);
        Frame();
    }
    EXPECT_TRUE(wasBusy);
    EXPECT_FALSE(LevelSnapshot::Busy(*screen->levelController)) << "calm only once the queue rests";
    EXPECT_GT(seconds, IdleFrameRate::kQuietSeconds) << "the walks outlast the quiet second";
    EXPECT_LT(seconds, 10.0);
    EXPECT_EQ(app->State(box)["queueLength"], 8) << "ten and the drop, less the three that popped";
}

}  // namespace
