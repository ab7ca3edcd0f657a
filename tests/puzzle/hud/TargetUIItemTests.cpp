#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/GameConstants.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/content/StickmanColor.h"
#include "puzzle/content/TargetObjModel.h"
#include "puzzle/hud/TargetUIItem.h"
#include "support/EngineTest.h"

namespace {

using Veltrasko::EventManager;
using Veltrasko::LEVEL_EVENTS;
using Veltrasko::StickmanColor;
using Veltrasko::TargetUIItem;

bool Shown(const engine::Component* widget) { return widget && widget->IsActiveAndEnabled(); }

class TargetUIItemTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneObject::Create("EventManager")->AddComponent<EventManager>();
        engine::SceneObject* root = engine::SceneObject::CreateUI("Counter");
        item = &root->AddComponent<TargetUIItem>();
        item->icon = &engine::SceneObject::CreateUI("Icon", &root->GetTransform())->AddComponent<engine::Image>();
        // The text shares the counter's object here, so hiding it must not switch the counter off.
        item->countTxt = &root->AddComponent<engine::Text>();
        engine::SceneObject* check = engine::SceneObject::CreateUI("Check", &root->GetTransform());
        item->checkMark = &check->AddComponent<engine::Image>();
        check->SetActive(false);
    }

    static Veltrasko::TargetObjModelPtr Model(StickmanColor color, const std::string& icon) {
        auto model = std::make_shared<Veltrasko::TargetObjModel>();
        model->info = std::make_shared<Veltrasko::TargetObjSO>();
        model->info->targetColor = color;
        model->info->Icon = icon;
        return model;
    }

    static void Leaves(StickmanColor color) { Veltrasko::PublishUpdateTargetUI(color); }

    TargetUIItem* item = nullptr;
};

TEST_F(TargetUIItemTest, ShowsTheModelsIconAndTheCount) {
    item->SetTargetObjVariables(Model(StickmanColor::Purple, "target_purple"), 12);

    EXPECT_EQ(item->icon->sprite, "target_purple");
    EXPECT_EQ(item->countTxt->text, "12");
    EXPECT_EQ(item->GetTargetObjModel()->info->targetColor, StickmanColor::Purple);
    EXPECT_FALSE(item->GetIsCompleted());
    EXPECT_FALSE(Shown(item->checkMark.Get()));
}

struct CountCase {
    const char* name;
    int start;
    std::vector<StickmanColor> leaving;
    int count;
    const char* text;
    bool completed;
};

void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class TargetUIItemCountTest : public TargetUIItemTest, public ::testing::WithParamInterface<CountCase> {};

const CountCase kCountCases[] = {
    {"OneOfThree", 3, {StickmanColor::Blue}, 2, "2", false},
    {"OtherColoursIgnored", 3, {StickmanColor::Red, StickmanColor::Green, StickmanColor::White}, 3, "3", false},
    {"LastOneCompletes", 2, {StickmanColor::Blue, StickmanColor::Blue}, 0, "0", true},
    {"MoreThanNeededStaysAtZero", 1, {StickmanColor::Blue, StickmanColor::Blue, StickmanColor::Blue}, 0, "0", true},
    {"TenShownInDecimal", 11, {StickmanColor::Blue}, 10, "10", false},
};

TEST_P(TargetUIItemCountTest, CountsItsColourDownToDone) {
    const CountCase& c = GetParam();
    item->SetTargetObjVariables(Model(StickmanColor::Blue, "icon"), c.start);
    Frame();

    for (StickmanColor color : c.leaving) Leaves(color);

    EXPECT_EQ(item->count, c.count);
    EXPECT_EQ(item->countTxt->text, c.text);
    EXPECT_EQ(item->GetIsCompleted(), c.completed);
    EXPECT_EQ(Shown(item->checkMark.Get()), c.completed) << "the check mark shows exactly when done";
    EXPECT_EQ(Shown(item->countTxt.Get()), !c.completed) << "the count hides exactly when done";
    EXPECT_TRUE(item->IsActiveAndEnabled()) << "the counter itself stays on";
}

INSTANTIATE_TEST_SUITE_P(TargetUIItemCounts, TargetUIItemCountTest, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TargetUIItemTest, ADisabledCounterHearsNothing) {
    item->SetTargetObjVariables(Model(StickmanColor::Red, "icon"), 2);
    Frame();
    item->SetEnabled(false);

    Leaves(StickmanColor::Red);

    EXPECT_EQ(item->count, 2);
}

}  // namespace
