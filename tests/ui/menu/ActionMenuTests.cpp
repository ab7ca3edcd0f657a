#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/EventManager.h"
#include "framework/GameConstants.h"
#include "support/UiTestScene.h"
#include "ui/menu/ActionMenuController.h"
#include "ui/menu/ActionMenuItem.h"

namespace {

using Veltrasko::ActionMenuController;
using Veltrasko::ActionMenuItem;
using Veltrasko::ActionMenuItemId;

// A right-hand menu of three items stacked at local X 0: the shop (not there yet), settings, trophy.
class ActionMenuTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SceneObject::Create("Events")->AddComponent<Veltrasko::EventManager>();
        listening.Add(Veltrasko::EventManager::Listen(
            Veltrasko::GameConstants::MENU_EVENTS::ACTION_MENU_CLICKED,
            Veltrasko::Listener(static_cast<engine::Trackable*>(nullptr), [this](const Veltrasko::EventParam& p) {
                heard.push_back(p.paramStr.value_or("?"));
            })));
        engine::SceneObject& canvas = MakeCanvas("Menu").GetSceneObject();
        engine::SceneObject* side = Place("Side", canvas, {800, 600}, {200, 800});
        const ActionMenuItemId ids[] = {ActionMenuItemId::shop, ActionMenuItemId::settings, ActionMenuItemId::trophy};
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject* object = Place("Item" + std::to_string(i), *side, {0, 200.0f * i}, {180, 180});
            object->AddComponent<engine::Image>();
            object->AddComponent<engine::Button>();
            auto& item = object->AddComponent<ActionMenuItem>();
            item.itemId = ids[i];
            item.available = ids[i] != ActionMenuItemId::shop;
            items.push_back(&item);
            restingX.push_back(object->GetTransform().LocalPosition().x);
        }
        menu = &side->AddComponent<ActionMenuController>();
        Frame();
    }
    float X(int i) { return items[i]->GetSceneObject().GetTransform().LocalPosition().x; }

    ActionMenuController* menu = nullptr;
    std::vector<ActionMenuItem*> items;
    std::vector<float> restingX;
    std::vector<std::string> heard;
};

TEST_F(ActionMenuTest, ItemsStartOutsideAndSlideInOneAfterAnother) {
    EXPECT_FLOAT_EQ(menu->outsidePositionX, 300.0f);
    EXPECT_FLOAT_EQ(X(1), 300.0f);
    menu->Show();
    Frames(19);  // 0.32 s: the first is in, the second on its way
    EXPECT_NEAR(X(1), restingX[1], 1.0f);
    EXPECT_GT(std::abs(X(2) - restingX[2]), 10.0f);
    Frames(20);
    EXPECT_NEAR(X(2), restingX[2], 1.0f);
    menu->Hide();
    Frames(20);
    EXPECT_NEAR(X(1), 300.0f, 1.0f);
    EXPECT_NEAR(X(2), 300.0f, 1.0f);
}

TEST_F(ActionMenuTest, AnItemThatLeadsNowhereIsNeverShown) {
    EXPECT_FALSE(items[0]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(menu->menuItems.size(), 2u);
    menu->Show();
    Frames(60);
    EXPECT_FALSE(items[0]->GetSceneObject().ActiveSelf());
    items[0]->onSelectClicked();
    EXPECT_TRUE(heard.empty());
}

TEST_F(ActionMenuTest, ATapSaysWhichItem) {
    menu->Show();
    Frames(60);
    Tap(0, items[2]->GetSceneObject().GetUiTransform()->WorldRect().Center());
    EXPECT_EQ(heard, std::vector<std::string>{"trophy"});
}

}  // namespace
