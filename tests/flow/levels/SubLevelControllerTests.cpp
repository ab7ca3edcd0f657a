#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutSize.h"
#include "engine/ui/RowLayout.h"
#include "flow/FlowSaveTest.h"
#include "flow/levels/SubLevelController.h"
#include "flow/levels/SubLevelItem.h"
#include "framework/EventManager.h"
#include "framework/popups/PopupEvents.h"

namespace {

using flow_test::N;
using Veltrasko::SubLevelController;

class SubLevelControllerTest : public flow_test::FlowSaveTest {
protected:
    void SetUp() override {
        FlowSaveTest::SetUp();
        engine::SceneObject::Create("Events")->AddComponent<Veltrasko::EventManager>();
        canvas = engine::SceneObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    // The row at the top of the screen, markers 80 wide with 20 between them.
    SubLevelController& MakeRow() {
        engine::SceneObject* object = engine::SceneObject::CreateUI("SubLevels", &canvas->GetTransform());
        object->SetActive(false);
        row = engine::SceneObject::CreateUI("Row", &object->GetTransform());
        engine::UiTransform* rect = row->GetUiTransform();
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetAnchoredPosition({100, -100});
        rect->SetSizeDelta({600, 80});
        auto& layout = row->AddComponent<engine::RowLayout>();
        layout.spacing = 20;
        layout.childForceExpandWidth = false;
        layout.childControlWidth = false;
        auto& controller = object->AddComponent<SubLevelController>();
        controller.containerSublevels = row;
        controller.subLevelItem = engine::Template(
            "Marker",
            [](engine::SceneObject& root) {
                root.GetUiTransform()->SetSizeDelta({80, 80});
                auto& item = root.AddComponent<Veltrasko::SubLevelItem>();
                for (const char* look : {"Completed", "Current", "Locked"}) {
                    engine::SceneObject* child = engine::SceneObject::CreateUI(look, &root.GetTransform());
                    child->AddComponent<engine::Image>();
                    if (std::string(look) == "Completed") item.containerCompleted = child;
                    if (std::string(look) == "Current") item.containerCurrent = child;
                    if (std::string(look) == "Locked") item.containerLocked = child;
                }
            },
            true);
        object->SetActive(true);
        engine::Layout::RebuildNow(*row->GetUiTransform());
        return controller;
    }

    // What each marker shows, in order left to right.
    std::vector<std::string> Shown(const SubLevelController& controller) const {
        std::vector<std::string> looks;
        for (const auto& item : controller.items) {
            std::string shown;
            for (engine::SceneObject* look :
                 {item->containerCompleted.Get(), item->containerCurrent.Get(), item->containerLocked.Get()}) {
                if (look->ActiveInHierarchy()) shown += (shown.empty() ? "" : "+") + look->name;
            }
            looks.push_back(shown);
        }
        return looks;
    }

    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* row = nullptr;
};

TEST_F(SubLevelControllerTest, ALevelOfOneSubLevelShowsNoRow) {
    MakeLevelManager(Levels({N}, {1}));
    SubLevelController& controller = MakeRow();
    EXPECT_FALSE(row->ActiveInHierarchy());
    EXPECT_TRUE(controller.items.empty());
}

TEST_F(SubLevelControllerTest, MarkersShowDoneCurrentAndLockedSubLevelsLeftToRight) {
    Veltrasko::LevelManager& manager = MakeLevelManager(Levels({N}, {4}));
    manager.currSubLevelIndex = 1;
    SubLevelController& controller = MakeRow();
    ASSERT_TRUE(row->ActiveInHierarchy());
    EXPECT_EQ(Shown(controller), (std::vector<std::string>{"Completed", "Current", "Locked", "Locked"}));
    float lastRight = -1;
    for (const auto& item : controller.items) {
        const engine::Rect rect = item->GetSceneObject().GetUiTransform()->WorldRect();
        EXPECT_GT(rect.x, lastRight) << "side by side, none over another";
        EXPECT_FLOAT_EQ(rect.width, 80);
        lastRight = rect.x + rect.width;
    }
}

TEST_F(SubLevelControllerTest, TheCompletedPopupTurnsTheLastMarkerDone) {
    Veltrasko::LevelManager& manager = MakeLevelManager(Levels({N}, {3}));
    manager.currSubLevelIndex = 2;
    SubLevelController& controller = MakeRow();
    Veltrasko::PublishPopupOpened("level_failed");
    EXPECT_EQ(Shown(controller), (std::vector<std::string>{"Completed", "Completed", "Current"}));
    Veltrasko::PublishPopupOpened("level_completed");
    EXPECT_EQ(Shown(controller), (std::vector<std::string>{"Completed", "Completed", "Completed"}));
}

}  // namespace
