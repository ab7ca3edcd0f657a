#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "flow/levels/LevelManager.h"
#include "framework/EventManager.h"
#include "ui/menu/IChallengeList.h"
#include "ui/menu/ILeaderboardBoard.h"
#include "ui/menu/MenuSystem.h"
#include "ui/menu/MenuSystemUIController.h"
#include "ui/progress/BtnPlay.h"
#include "ui/progress/StripTestScene.h"

namespace {

using Veltrasko::LevelType;
using Veltrasko::MenuSystem;

// The leaderboard and the challenge list as they are called.
class RecordingBoard : public engine::Component, public Veltrasko::ILeaderboardBoard, public Veltrasko::IChallengeList {
public:
    explicit RecordingBoard(std::vector<std::string>& calls) : calls(calls) {}
    void CreateBoard(int32_t level, int32_t users) override {
        calls.push_back("CreateBoard " + std::to_string(level) + " " + std::to_string(users));
    }
    void UpdateBoard(int32_t level) override { calls.push_back("UpdateBoard " + std::to_string(level)); }
    void CreateChallenges(int32_t level) override { calls.push_back("CreateChallenges " + std::to_string(level)); }
    void UpdateChallenges(int32_t level) override { calls.push_back("UpdateChallenges " + std::to_string(level)); }

private:
    std::vector<std::string>& calls;
};

class MenuSystemTest : public strip_test::StripTest {
protected:
    void SetUp() override {
        StripTest::SetUp();
        engine::SceneObject::Create("Events")->AddComponent<Veltrasko::EventManager>();
        engine::SceneObject::Create("Levels")->AddComponent<Veltrasko::LevelManager>();
        menuObject = &MakeCanvas("Menu").GetSceneObject();
        strip = &MakeStrip(menuObject);
        engine::SceneObject* play = Place("Play", *menuObject, {340, 100}, {400, 200});
        Place("Caption", *play, {0, 0}, {400, 200})->AddComponent<engine::Text>();
        auto& button = play->AddComponent<Veltrasko::BtnPlay>();
        auto& board = menuObject->AddComponent<RecordingBoard>(calls);
        ui = &menuObject->AddComponent<Veltrasko::MenuSystemUIController>();
        ui->btnPlay = &button;
        ui->levelProgressController = strip;
        ui->leaderboardController = &board;
        ui->challengeController = &board;
        menu = &engine::SceneObject::Create("MenuSystem")->AddComponent<MenuSystem>();
        menu->menuSystemUIController = ui;
        menu->menuObject = menuObject;
        Frame();
    }
    std::string PlayText() const { return ui->btnPlay->textInfo->text; }

    std::vector<std::string> calls;
    engine::SceneObject* menuObject = nullptr;
    Veltrasko::LevelProgressController* strip = nullptr;
    Veltrasko::MenuSystemUIController* ui = nullptr;
    MenuSystem* menu = nullptr;
};

TEST_F(MenuSystemTest, SetupBuildsEveryWidgetForTheLevel) {
    menu->SetupSystem(6);
    EXPECT_EQ(PlayText(), "Level 7");
    EXPECT_EQ(strip->progressItems.size(), 30u) << "the level manager's window";
    EXPECT_EQ(strip->progressItems[strip->currLevelIndex]->levelNum, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"CreateBoard 6 50", "CreateChallenges 6"}));
}

struct ReturnCase {
    const char* name;
    LevelType type;
    bool completed;
    bool refreshesProgress;
};

void PrintTo(const ReturnCase& c, std::ostream* out) { *out << c.name; }

class MenuReturnTest : public MenuSystemTest, public testing::WithParamInterface<ReturnCase> {};

TEST_P(MenuReturnTest, OnlyACompletedNormalLevelMovesTheProgressOn) {
    const ReturnCase& c = GetParam();
    menu->SetupSystem(3);
    calls.clear();
    menu->SetShown(false);
    menu->SetShown(true);
    menu->SetCurrentLevel(4, c.type, c.completed);
    EXPECT_EQ(menu->currentLevel, 4);
    if (c.refreshesProgress) {
        EXPECT_EQ(PlayText(), "Level 5");
        EXPECT_EQ(strip->progressItems[strip->currLevelIndex]->levelNum, 5);
        EXPECT_EQ(calls, (std::vector<std::string>{"UpdateBoard 4", "UpdateChallenges 4"}));
    } else {
        EXPECT_EQ(PlayText(), "Level 4");
        EXPECT_EQ(strip->progressItems[strip->currLevelIndex]->levelNum, 4);
        EXPECT_EQ(calls, std::vector<std::string>{"UpdateChallenges 4"});
    }
    const std::string completed = c.completed ? "True" : "False";
    EXPECT_TRUE(Logged(engine::LogLevel::Info,
                       "MenuSystem SetCurrentLevel: 4 LevelType: " + std::string(Veltrasko::LevelTypeName(c.type)) +
                           " Completed: " + completed));
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuReturnTest,
                         testing::Values(ReturnCase{"CompletedNormal", LevelType::Normal, true, true},
                                         ReturnCase{"FailedNormal", LevelType::Normal, false, false},
                                         ReturnCase{"CompletedChallenge", LevelType::Challenge, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuSystemTest, TheHiddenMenuFollowsTheLevelsPlayedWithoutIt) {
    menu->SetupSystem(26);  // the third marker
    calls.clear();
    menu->SetShown(false);
    EXPECT_FALSE(menuObject->ActiveSelf());
    for (int level = 27; level <= 51; ++level) {
        menu->UpdateSystem(level);
        Frame();
    }
    // The window was rebuilt on the way, all while hidden.
    menu->SetShown(true);
    Frames(2);
    EXPECT_EQ(PlayText(), "Level 52");
    ASSERT_EQ(strip->progressItems.size(), 30u);
    EXPECT_EQ(strip->progressItems[strip->currLevelIndex]->levelNum, 52);
    EXPECT_EQ(calls.back(), "UpdateBoard 51");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "UpdateChallenges 51"), 0) << "no challenge refresh here";
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "Update System: 51"));
}

TEST_F(MenuSystemTest, WithoutItsWidgetsTheMenuLogsAndGoesOn) {
    menu->menuSystemUIController = {};
    menu->SetupSystem(2);
    menu->SetCurrentLevel(3, LevelType::Normal, true);
    menu->UpdateSystem(4);
    menu->PlayStarAndCoinAnimation();  // no coin manager either
    EXPECT_EQ(menu->currentLevel, 4);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "no MenuSystemUIController"));
}

TEST_F(MenuSystemTest, TheWidgetsTheMenuHasNotAreSkipped) {
    ui->leaderboardController = {};
    ui->challengeController = strip;  // a component, but no challenge list
    menu->SetupSystem(2);
    menu->SetCurrentLevel(3, LevelType::Normal, true);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(PlayText(), "Level 4");
}

}  // namespace
