// The state dump a driving tool reads: it must point at stickmen that can really be picked up,
// and say the result the level published.
#include <gtest/gtest.h>

#include "OneLevelApp.h"

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameWindowApp.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/Text.h"
#include "flow/game/GameEvents.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/content/LevelCatalog.h"
#include "puzzle/hud/LevelCanvas.h"
#include "puzzle/input/ControlMechanic.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/queue/SpawnPointController.h"
#include "puzzle/queue/Stickman.h"
#include "services/ads/standin/StandInAdCard.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;
using namespace Veltrasko;

// The repository's layouts with one level of our own: an alternating queue in the default
// layout, so spawned Blue stickmen dropped apart never make a run and stay in the queue.
constexpr const char* kLevel = R"({ "moveCount": 9, "layouts": ["default"], "levelInfoData": [ { "stickmanData": {
    "targetColors": ["Purple"],
    "stickmanColors": ["Red", "Green", "Red", "Green", "Red", "Green", "Red", "Green", "Red", "Purple"] } } ] })";

class GameStateTest : public app_test::OneLevelAppTest {
protected:
    GameStateTest() : OneLevelAppTest("alternating", kLevel) {}

    void SetUp() override {
        OneLevelAppTest::SetUp();
        BuildLevel();
    }

    // Long enough for any walk, match and jump of this level to end.
    void Rest() { Frames(240); }

    // Presses where the dump says a spawn point's stickman stands; what the press picked up.
    Stickman* PressOn(const json& spawn) {
        engine->Pointers().QueuePress(0, Screen(spawn));
        Frame();
        return engine->FindFirst<ControlMechanic>()->selectedStickman.Get();
    }

    void DragAndRelease(const json& spawn, glm::vec2 to) {
        const glm::vec2 from = Screen(spawn);
        for (int i = 1; i <= 6; ++i) {
            engine->Pointers().QueueMove(0, glm::mix(from, to, static_cast<float>(i) / 6.0f));
            Frame();
        }
        engine->Pointers().QueueRelease(0, to);
        Frame();
    }
};

TEST_F(GameStateTest, AfterASpawnPointRefillsTheDumpPointsAtTheNewWaitingStickmen) {
    screen->spawnPointController->fixedColors = {StickmanColor::Blue,   StickmanColor::Blue,   StickmanColor::Blue,
                                                 StickmanColor::Yellow, StickmanColor::Yellow, StickmanColor::Yellow};
    Rest();
    // One drop from each spawn point, between members far enough apart to make no run: then all
    // three are free and refill at once.
    const std::pair<int, int> places[] = {{0, 1}, {3, 4}, {6, 7}};
    for (size_t i = 0; i < 3; ++i) {
        const json state = app->State(box);
        ASSERT_EQ(state["spawn"].size(), 3u - i) << state["spawn"].dump();
        const json& spawn = state["spawn"][0];
        ASSERT_EQ(spawn["color"], "Blue");
        ASSERT_NE(PressOn(spawn), nullptr) << "drop " << i;
        const auto [a, b] = places[i];
        DragAndRelease(spawn, (Screen(state["queueSlots"][a]) + Screen(state["queueSlots"][b])) * 0.5f);
        Rest();
    }
    const json refilled = app->State(box);
    EXPECT_EQ(refilled["queue"].size(), 13u);
    ASSERT_EQ(refilled["spawn"].size(), 3u) << refilled["spawn"].dump();
    for (const json& spawn : refilled["spawn"]) {
        SCOPED_TRACE(spawn.dump());
        EXPECT_EQ(spawn["color"], "Yellow");
        // A tool pressing where the dump says must pick up that very stickman, not press on the queue.
        const Stickman* picked = PressOn(spawn);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->GetColor(), StickmanColor::Yellow);
        EXPECT_EQ(screen->levelController->IndexOf(picked), -1);
        engine->Pointers().QueueRelease(0, Screen(spawn));  // let go where it was taken: refused, back home
        Rest();
    }
    EXPECT_EQ(app->State(box)["movesLeft"], 6);
}

TEST_F(GameStateTest, TheHudTitlesTheLevelBeingPlayed) {
    Frames(30);
    ASSERT_NE(screen->textLevel.Get(), nullptr);
    EXPECT_EQ(screen->textLevel->text, "LEVEL 1");
    EXPECT_TRUE(screen->textLevel->GetSceneObject().ActiveInHierarchy()) << "the title is on screen";
    EXPECT_EQ(app->State(box)["level"], 1);
}

TEST_F(GameStateTest, TheResultIsTheOneTheLevelPublished) {
    Rest();
    EXPECT_EQ(app->State(box)["result"], "playing");
    // The developer key wins through the HUD with the Purple target still open.
    ASSERT_TRUE(screen->levelCanvas->PublishLevelCompleted());
    Frame();
    ASSERT_FALSE(screen->levelCanvas->CheckAllTargetCompleted());
    EXPECT_EQ(app->State(box)["result"], "completed");
}

TEST_F(GameStateTest, ALossIsReportedAsALossUntilTheLevelIsContinued) {
    Rest();
    ASSERT_TRUE(screen->levelCanvas->PublishLevelFailed());
    Frame();
    EXPECT_EQ(app->State(box)["result"], "failed");
    // Kept playing: the level is played on.
    PublishLevelContinued();
    Frame();
    EXPECT_EQ(app->State(box)["result"], "playing");
}

}  // namespace

// The cards on screen, by kind: not a hidden one, and not one closed this frame whose object goes
// only when the frame ends.
TEST_F(GameStateTest, TheDumpNamesTheAdvertisementCardsOnScreen) {
    using Kind = StandInAdCard::Kind;
    EXPECT_EQ(app->State(box)["adCards"], json::array());
    auto card = [](const char* name, Kind kind) -> StandInAdCard& {
        auto& made = engine::SceneObject::Create(name)->AddComponent<StandInAdCard>();
        made.Begin({.kind = kind, .countdownSeconds = 0.0f});
        return made;
    };
    StandInAdCard& interstitial = card("Interstitial", Kind::Interstitial);
    card("Banner", Kind::Banner);
    card("Rewarded", Kind::Rewarded).GetSceneObject().SetActive(false);
    EXPECT_EQ(app->State(box)["adCards"], json::array({"interstitial", "banner"}));
    ASSERT_TRUE(interstitial.CanClose());
    interstitial.Close();
    EXPECT_EQ(app->State(box)["adCards"], json::array({"banner"}));
    Frame();
    EXPECT_EQ(app->State(box)["adCards"], json::array({"banner"}));
}
