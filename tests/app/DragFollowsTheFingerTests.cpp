// A held stickman follows the finger wherever it goes on the screen, also into the corners the
// level's field does not reach on a tall phone or a tablet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameWindowApp.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/PointerDispatcher.h"
#include "platform/sdl/Letterbox.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/content/LevelCatalog.h"
#include "puzzle/input/ControlMechanic.h"
#include "puzzle/queue/Stickman.h"
#include "support/EngineTest.h"

namespace {

using namespace Veltrasko;

struct Case {
    int level;
    const char* shape;
    int width, height;
};

class DragFollowsTheFingerTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Case> {
protected:
    void TearDown() override {
        app.reset();
        EngineTest::TearDown();
    }

    CommandLine game;
    std::unique_ptr<GameWindowApp> app;
};

TEST_P(DragFollowsTheFingerTest, AHeldStickmanStaysUnderTheFingerInEveryCornerOfTheScreen) {
    const Case& c = GetParam();
    engine->SetScreenSize(c.width, c.height);
    game.levelChosen = true;
    game.level = c.level;
    app = std::make_unique<GameWindowApp>(*engine, game);
    LevelCatalog catalog;
    ASSERT_TRUE(app->CheckContent(catalog));
    ASSERT_TRUE(app->BuildLevel(catalog));
    Frames(240);
    ControlMechanic* control = engine->FindFirst<ControlMechanic>();
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_TRUE(control && camera);
    platform::Letterbox box;
    box.size = {c.width, c.height};
    const nlohmann::json state = app->State(box);
    ASSERT_FALSE(state["spawn"].empty());
    const glm::vec2 from(state["spawn"][0]["screen"][0].get<float>(), state["spawn"][0]["screen"][1].get<float>());
    engine->Pointers().QueuePress(0, from);
    Frame();
    ASSERT_NE(control->selectedStickman.Get(), nullptr);
    // The corners, a finger's width in from the edges (the HUD's corners too: the stickman is
    // carried under it).
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height), in = 40.0f;
    glm::vec2 at = from;
    for (const glm::vec2 corner :
         {glm::vec2(in, in), glm::vec2(w - in, in), glm::vec2(w - in, h - in), glm::vec2(in, h - in)}) {
        for (int i = 1; i <= 8; ++i) {
            engine->Pointers().QueueMove(0, glm::mix(at, corner, static_cast<float>(i) / 8.0f));
            Frame();
        }
        at = corner;
        const Stickman* held = control->selectedStickman.Get();
        ASSERT_NE(held, nullptr);
        const glm::vec2 drawn(camera->WorldToScreen(held->GetTransform().Position()));
        EXPECT_LT(glm::distance(drawn, corner), 2.0f) << "the stickman stayed at " << drawn.x << ", " << drawn.y
                                                      << " while the finger went to " << corner.x << ", " << corner.y;
    }
    engine->Pointers().QueueRelease(0, at);
    Frames(60);
}

INSTANTIATE_TEST_SUITE_P(Levels, DragFollowsTheFingerTest,
                         ::testing::Values(Case{1, "phone", 540, 960}, Case{1, "tall", 540, 1260},
                                           Case{1, "tablet", 720, 960}, Case{2, "phone", 540, 960},
                                           Case{2, "tall", 540, 1260}, Case{4, "tablet", 720, 960},
                                           Case{4, "phone", 540, 960}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "level" + std::to_string(info.param.level) + "_" + info.param.shape;
                         });

}  // namespace
