#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "support/UiTestScene.h"
#include "ui/progress/ProgressContainer.h"
#include "ui/progress/ProgressEvents.h"
#include "ui/progress/UIStar.h"
#include "ui/progress/WorldLevelNode.h"
#include "ui/progress/WorldProgress.h"

namespace {

class SmallProgressWidgetsTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SceneObject::Create("Events")->AddComponent<Veltrasko::EventManager>();
        canvas = &MakeCanvas("Menu").GetSceneObject();
    }
    engine::SceneObject* canvas = nullptr;
};

TEST_F(SmallProgressWidgetsTest, TheBarFillsInStepsShowingThePercentAndThenRunsTheTask) {
    engine::SceneObject* bar = Place("Bar", *canvas, {0, 0}, {600, 60});
    bar->SetActive(false);  // created with its pieces, as a template makes it
    auto& fill = bar->AddComponent<engine::Image>();
    fill.imageType = engine::ImageType::Filled;
    engine::Text& label = Place("Percent", *bar, {0, 0}, {600, 60})->AddComponent<engine::Text>();
    auto& progress = bar->AddComponent<Veltrasko::ProgressContainer>();
    progress.maskImage = &fill;
    progress.txtProgress = &label;
    bar->SetActive(true);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.0f);
    int done = 0;
    progress.updateProgress(0.32f, [&] { ++done; });
    EXPECT_EQ(label.text, "5%");
    Frames(3);
    EXPECT_EQ(label.text, "20%");
    Frames(10);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.32f) << "the last step lands on the value";
    EXPECT_EQ(label.text, "32%");
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "new progress = 0.32"));
}

TEST_F(SmallProgressWidgetsTest, TheStarHidesAMomentAndThenGoes) {
    engine::SceneObject* star = Place("Star", *canvas, {0, 0}, {100, 100});
    auto& image = star->AddComponent<engine::Image>();
    auto& component = star->AddComponent<Veltrasko::UIStar>();
    component.DisableTheStar();
    EXPECT_FALSE(image.IsEnabled());
    Frames(8);
    EXPECT_TRUE(star->ActiveSelf());
    Frames(2);
    EXPECT_TRUE(image.IsEnabled());
    EXPECT_FALSE(star->ActiveSelf());
}

struct NodeCase {
    int level;                         // the normal level last started
    std::vector<std::string> sprites;  // of the nodes, in order
};

class WorldProgressTest : public SmallProgressWidgetsTest, public testing::WithParamInterface<NodeCase> {};

TEST_P(WorldProgressTest, TheRowMarksTheFinishedAndTheNextLevelsOfTheGroup) {
    engine::SceneObject* row = Place("World", *canvas, {0, 0}, {1000, 120});
    row->AddComponent<engine::GridLayout>();
    row->SetActive(false);
    auto& world = row->AddComponent<Veltrasko::WorldProgress>();
    int level = GetParam().level;
    world.currentLevel = [&level] { return level; };
    world.groupSize = 5;
    world.defaultIcon = "plain";
    world.finishedLevelIcon = "done";
    world.nextLevelIcon = "next";
    world.levelNodeTemplate = engine::Template(
        "Node",
        [](engine::SceneObject& node) {
            node.AddComponent<Veltrasko::WorldLevelNode>().innerIcon = &node.AddComponent<engine::Image>();
        },
        true);
    row->SetActive(true);
    Frames(5);
    const auto sprites = [&] {
        std::vector<std::string> seen;
        for (auto* node : row->GetComponentsInChildren<Veltrasko::WorldLevelNode>()) {
            seen.push_back(node->innerIcon->sprite);
        }
        return seen;
    };
    EXPECT_EQ(sprites(), GetParam().sprites);
    // A rewarded advertisement redraws the row, for the level of that moment.
    level += 1;
    Veltrasko::PublishRewardedAdAwarded();
    Frame();
    EXPECT_EQ(sprites().size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Progress, WorldProgressTest,
                         testing::Values(NodeCase{7, {"done", "done", "done", "next", "plain"}},
                                         NodeCase{4, {"done", "done", "done", "done", "done"}},
                                         NodeCase{0, {"done", "next", "plain", "plain", "plain"}}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
