#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/levels/IGameFlow.h"
#include "flow/levels/LevelManager.h"
#include "framework/EventManager.h"
#include "support/UiTestScene.h"
#include "ui/progress/BtnPlay.h"

namespace {

using Veltrasko::BtnPlay;

class RecordingFlow : public Veltrasko::IGameFlow {
public:
    bool MenuSystemActive() const override { return true; }
    void SetupMenuSystem(int32_t) override {}
    void SetupGame(int32_t index, Veltrasko::LevelType) override { started.push_back(index); }
    void SystemUpdate() override { ++systemUpdates; }
    void ClearLevelCheck() override {}
    std::vector<int32_t> started;
    int systemUpdates = 0;
};

class BtnPlayTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SceneObject::Create("Events")->AddComponent<Veltrasko::EventManager>();
        levels = &engine::SceneObject::Create("Levels")->AddComponent<Veltrasko::LevelManager>();
        levels->gameController = &flow;
        levels->totalLevelIndex = 9;
        canvas = &MakeCanvas("Menu").GetSceneObject();
        engine::SceneObject* object = Place("Play", *canvas, {340, 800}, {400, 200});
        object->AddComponent<engine::Image>();
        object->AddComponent<engine::Button>();
        Place("Caption", *object, {0, 0}, {400, 200})->AddComponent<engine::Text>();
        button = &object->AddComponent<BtnPlay>();
        Frame();
    }
    void TapPlay() { Tap(0, {540, 900}); }

    RecordingFlow flow;
    Veltrasko::LevelManager* levels = nullptr;
    engine::SceneObject* canvas = nullptr;
    BtnPlay* button = nullptr;
};

TEST_F(BtnPlayTest, ShowsTheOneBasedLevelNumber) {
    button->SetLevelIndex(9);
    EXPECT_EQ(button->textInfo->text, "Level 10");
    EXPECT_EQ(button->levelIndex, 9);
}

TEST_F(BtnPlayTest, ATapStartsTheLevelAfterThePressAndADoubleTapStartsItOnce) {
    TapPlay();
    TapPlay();
    Frames(3);
    EXPECT_TRUE(flow.started.empty()) << "the press plays first";
    Frames(5);
    ASSERT_EQ(flow.started, std::vector<int32_t>{9});
    EXPECT_EQ(flow.systemUpdates, 0) << "no menu refresh from the play button";
    TapPlay();
    Frames(8);
    EXPECT_EQ(flow.started.size(), 2u) << "a later tap starts it again";
}

TEST_F(BtnPlayTest, HiddenBeforeThePressEndsNothingStarts) {
    TapPlay();
    canvas->SetActive(false);
    Frames(10);
    canvas->SetActive(true);
    Frames(10);
    EXPECT_TRUE(flow.started.empty());
    EXPECT_FALSE(button->IsStartPending());
}

}  // namespace
