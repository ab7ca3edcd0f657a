// The drop preview as the player sees it in a real level screen: while a stickman is held between
// two queue members, the marks stand between those two on screen (beside the head, in front of
// it), white for a plain drop and in the held colour for one that pops a run; nothing shows once
// it is let go.
#include <gtest/gtest.h>

#include "OneLevelApp.h"
#include "SoftwareFrame.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameWindowApp.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/PointerDispatcher.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/content/LevelCatalog.h"
#include "puzzle/input/ControlMechanic.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/queue/SpawnPointController.h"
#include "puzzle/queue/Stickman.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"
#include "view/DropPreviewView.h"
#include "view/StickmanPalette.h"
#include "view/WorldProjection.h"

namespace {

using nlohmann::json;
using namespace Veltrasko;

// Green dropped between members 0 and 1 makes three Greens; between 3 and 4 it makes two.
constexpr const char* kLevel = R"({ "moveCount": 9, "layouts": ["default"], "levelInfoData": [ { "stickmanData": {
    "targetColors": ["Purple"],
    "stickmanColors": ["Red", "Green", "Green", "Red", "Green", "Red", "Green", "Red", "Green", "Purple"] } } ] })";

class DropPreviewFramesTest : public app_test::OneLevelAppTest {
protected:
    DropPreviewFramesTest() : OneLevelAppTest("preview", kLevel) {}

    void SetUp() override {
        OneLevelAppTest::SetUp();
        engine->SetScreenSize(app_test::SoftwareFrame::kWidth, app_test::SoftwareFrame::kHeight);
        BuildLevel();
        if (HasFatalFailure()) return;
        screen->spawnPointController->fixedColors = {StickmanColor::Green, StickmanColor::Green, StickmanColor::Green};
        Frames(240);
        control = engine->FindFirst<ControlMechanic>();
        ASSERT_NE(control, nullptr);
        view = control->GetComponent<DropPreviewView>();
        ASSERT_NE(view, nullptr) << "the level template puts the preview beside the input";
    }

    void Render(const std::string& name) { frame.Render(*engine, sprites, name); }

    ControlMechanic* control = nullptr;
    DropPreviewView* view = nullptr;
    app_test::SoftwareFrame frame;
    engine::SpriteRegistry sprites;
};

TEST_F(DropPreviewFramesTest, TheMarksStandBetweenTheTwoNeighboursInTheColourOfWhatTheDropDoes) {
    struct Case {
        const char* name;
        int first;
        bool pops;
        float letGo;                 // where between member `first` (0) and the next (1) the finger lets go
        float markerFrom, markerTo;  // where between them the marks stand
    };
    const Case cases[] = {
        {"three Greens pop", 0, true, 0.5f, 0.3f, 0.7f},
        {"two Greens stay", 3, false, 0.5f, 0.3f, 0.7f},
        // Beside the head only: half a step in front of it, away from the second member.
        {"in front of the head", 0, false, -0.75f, -0.7f, -0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json state = app->State(box);
        ASSERT_FALSE(state["spawn"].empty());
        const glm::vec2 from = Screen(state["spawn"][0]);
        const glm::vec2 a = Screen(state["queueSlots"][c.first]);
        const glm::vec2 b = Screen(state["queueSlots"][c.first + 1]);
        const glm::vec2 between = a + c.letGo * (b - a);

        engine->Pointers().QueuePress(0, from);
        Frame();
        ASSERT_NE(control->selectedStickman.Get(), nullptr);
        for (int i = 1; i <= 6; ++i) {
            engine->Pointers().QueueMove(0, glm::mix(from, between, static_cast<float>(i) / 6.0f));
            Frame();
        }
        ASSERT_TRUE(control->Preview().Accepted());
        EXPECT_EQ(control->Preview().WouldPop(), c.pops);

        // On the line from one neighbour's feet to the other's, between them.
        const std::optional<glm::vec2> marker = view->MarkerScreenPoint();
        ASSERT_TRUE(marker.has_value());
        const glm::vec2 ab = b - a;
        const float along = glm::dot(*marker - a, ab) / glm::dot(ab, ab);
        EXPECT_GT(along, c.markerFrom);
        EXPECT_LT(along, c.markerTo);
        const glm::vec2 offLine = *marker - (a + along * ab);
        EXPECT_LT(glm::length(offLine), 3.0f) << "pixels off the line between the neighbours";

        // The marks show in white, or in the held colour when the drop pops: the ring's band round
        // the held one's shadow, and the arrow over the gap (which a button may cover at the head).
        const glm::vec3 foot = *DropPreviewView::MarkerPoint(control->Preview(), screen->levelController.Get());
        std::vector<glm::vec2> marks;
        for (int k = 0; k < 24; ++k) {
            const float angle = 6.2831853f * static_cast<float>(k) / 24.0f;
            const glm::vec3 onBand = glm::vec3(foot.x, 0.0f, foot.z) +
                                     0.75f * view->markerRadius * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
            if (const auto point = WorldProjection::Project(onBand)) marks.push_back(point->screen);
        }
        if (const auto arrow = WorldProjection::Project(glm::vec3(foot.x, view->arrowHeight, foot.z))) {
            marks.push_back(arrow->screen + glm::vec2(0.0f, 0.4f * view->arrowWidth * arrow->pixelsPerUnit));
        }
        const engine::Color expected = c.pops ? StickmanPalette::ColorOf(StickmanColor::Green) : view->markerColor;
        auto showing = [&] {
            int count = 0;
            for (const glm::vec2& mark : marks) count += app_test::NearColor(frame.At(mark), expected) ? 1 : 0;
            return count;
        };
        Render(std::string("drop-preview-") + c.name + ".png");
        const int held = showing();
        EXPECT_GE(2 * held, static_cast<int>(marks.size())) << held << " of " << marks.size() << " points on the marks";

        // Let go where it came from: refused, home again, and the marks are gone.
        engine->Pointers().QueueMove(0, from);
        Frame();
        engine->Pointers().QueueRelease(0, from);
        Frames(60);
        EXPECT_FALSE(view->MarkerScreenPoint().has_value());
        Render("drop-preview-gone.png");
        EXPECT_LT(showing(), held / 3) << "what is left of that colour there is the level's own";
    }
}

}  // namespace
